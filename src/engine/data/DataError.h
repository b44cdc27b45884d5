#pragma once

#include <stdexcept>

/// A file, text or encoding that cannot be read as what it should be. Its message names the source and, where there
/// is one, the entry at fault.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
