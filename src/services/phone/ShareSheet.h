#pragma once

#include <filesystem>
#include <string>

/// The phone's share sheet on this desktop: what the player shares is recorded as a line of JSON in a file of the
/// data folder ("shares.jsonl"), and its text is put on the clipboard, ready to paste where the player wants it.
namespace ShareSheet {

struct Share {
  std::string subject;
  std::string text;
  /// A picture file to share with it; empty for none.
  std::filesystem::path picture;
};

/// Records the share and copies its text, with the subject before it when there is one. True once the share is
/// recorded: the sheet is done with it, as a phone's sheet reports a share sent.
bool Open(const Share& share);
std::filesystem::path File();

}  // namespace ShareSheet
