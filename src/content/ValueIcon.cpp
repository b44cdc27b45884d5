/*
 * Reads or writes the number and picture under fixed archive keys.
 */
#include "content/ValueIcon.h"

#include "engine/data/Archive.h"

void ValueIcon::Describe(Archive& archive) {
  archive("value", value);
  archive("icon", icon);
}
