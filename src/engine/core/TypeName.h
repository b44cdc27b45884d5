#pragma once

#include <string>
#include <typeinfo>

/// A class's name as written in the source, with its namespace if it has one.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}
