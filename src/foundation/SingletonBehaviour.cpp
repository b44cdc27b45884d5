/*
 * Cuts a type name after its last "::"; a name without one stays whole.
 */
#include "foundation/SingletonBehaviour.h"

std::string internal::SimpleTypeName(const std::type_info& type) {
  std::string name = TypeName(type);
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}
