# Makes DST a copy of SRC: copies what is new or changed and removes what SRC no longer has, except
# the files listed in KEEP (relative to DST, separated by "|": what the build generates there).
#   cmake -DSRC=... -DDST=... -DKEEP="audio/a.wav|audio/b.wav" -P SyncContent.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" KEEP "${KEEP}")
file(GLOB_RECURSE wanted RELATIVE ${SRC} ${SRC}/*)
file(GLOB_RECURSE present RELATIVE ${DST} ${DST}/*)
foreach(f ${present})
  if(NOT f IN_LIST wanted AND NOT f IN_LIST KEEP)
    file(REMOVE ${DST}/${f})
    message(STATUS "Removed stale ${DST}/${f}")
  endif()
endforeach()
# file(COPY) skips files whose copy already has the same time stamp.
file(COPY ${SRC}/ DESTINATION ${DST})
