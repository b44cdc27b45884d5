/*
 * Passes reads and writes to one replaceable backend, made on first use as text kept in memory.
 */
#include "engine/host/Clipboard.h"

namespace {

class MemoryClipboard : public Clipboard::Backend {
 public:
  std::optional<std::string> Read() override { return text; }
  void Write(std::string_view written) override { text = std::string(written); }

 private:
  // None until the first write, which differs from holding empty text.
  std::optional<std::string> text;
};

std::unique_ptr<Clipboard::Backend>& Current() {
  static std::unique_ptr<Clipboard::Backend> backend = std::make_unique<MemoryClipboard>();
  return backend;
}

}  // namespace

std::optional<std::string> Clipboard::Text() { return Current()->Read(); }

void Clipboard::SetText(std::string_view text) { Current()->Write(text); }

void Clipboard::SetBackend(std::unique_ptr<Backend> backend) {
  // Null is swapped for a fresh memory backend, so `Current()` always has one to call.
  Current() = backend ? std::move(backend) : std::make_unique<MemoryClipboard>();
}
