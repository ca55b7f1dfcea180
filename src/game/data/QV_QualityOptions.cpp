/*
 * Binds the name and index of each of the three levels to a text key, so that content data can
 * fill them; data and code must agree on these keys.
 */
#include "game/data/QV_QualityOptions.h"

#include "platform/content/Reflect.h"

namespace cw {

void QV_QualityOptions::Reflect(TypeBuilder<QV_QualityOptions>& t) {
    t.Field("lowName", &QV_QualityOptions::lowName)
        .Field("lowIndex", &QV_QualityOptions::lowIndex)
        .Field("medName", &QV_QualityOptions::medName)
        .Field("medIndex", &QV_QualityOptions::medIndex)
        .Field("highName", &QV_QualityOptions::highName)
        .Field("highIndex", &QV_QualityOptions::highIndex);
}

}  // namespace cw
