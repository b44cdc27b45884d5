#pragma once

#include <string>

/// Opens links outside the game with the desktop's own handler, without a shell in between.
namespace Links {

/// Opens `url`; false when it is not a link (it must begin with a scheme such as "https:") or cannot be opened, as on
/// a desktop without a program that opens links.
bool Open(const std::string& url);
/// Tests: log each link in place of opening it.
void SetLogOnly(bool logOnly);
/// The program that opens links, looked up on the search path; empty restores the desktop's usual one.
void SetHandler(const std::string& program);

}  // namespace Links
