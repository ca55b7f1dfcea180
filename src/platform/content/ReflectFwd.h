// What a header needs to declare `static void Reflect(TypeBuilder<T>&)`, to name the values of its
// enumerations for data files and to declare how a field type of its own loads (FieldTraits). The
// Reflect bodies of an area live in its <Area>Fields.cpp (UIFields.cpp, EnemiesFields.cpp, ...),
// the only sources besides the loaders that include Reflect.h, so touching it recompiles few.
#pragma once

#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace cw {

using Json = nlohmann::json;
class LoadContext;
class CloneContext;

template <class T>
class TypeBuilder;

// How a field type loads from data, copies when cloning and prints (Reflect.h).
template <class V, class = void>
struct FieldTraits;

// Specialise with `static constexpr std::pair<const char*, E> values[]`.
template <class E>
struct EnumNames;

}  // namespace cw
