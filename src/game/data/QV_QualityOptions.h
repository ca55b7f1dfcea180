// The quality-level indexes behind the options panel's three toggles; declared inside QV_Options
// as QV_Options::QualityOptions.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"

namespace cw {

struct QV_QualityOptions {
    std::string lowName = "Low Name";
    int lowIndex = 0;
    std::string medName = "Medium Name";
    int medIndex = 1;
    std::string highName = "High Name";
    int highIndex = 2;

    static void Reflect(TypeBuilder<QV_QualityOptions>& t);
};

}  // namespace cw
