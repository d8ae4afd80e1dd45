#pragma once
// Byte streams over Win32 handles: keys from a pipe, a file or the
// console's own line editing, and output to a console, a pipe or a file.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "console/byte_io.h"
#include "display/charset.h"

namespace pavis {

// The time on a clock that only goes forward, for the sources' deadlines.
std::chrono::milliseconds steadyMilliseconds();

// Bytes from a pipe or a file as they come; from a console in its own line
// editing, each line as UTF-8.
class StreamInput : public ByteSource {
 public:
  explicit StreamInput(HANDLE in);
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override;
  std::chrono::milliseconds steadyTime() override { return steadyMilliseconds(); }
  // Called when a read is about to wait, nothing being ready.
  void beforeWait(std::function<void()> call) { beforeWait_ = std::move(call); }

 private:
  ReadResult readPipe(std::string& out, std::optional<std::chrono::milliseconds> timeout);
  ReadResult readConsoleLine(std::string& out, std::optional<std::chrono::milliseconds> timeout);
  ReadResult readWhole(std::string& out);
  void announceWait();

  HANDLE in_;
  DWORD type_;
  bool console_;
  std::function<void()> beforeWait_;
};

// Writes every byte. On a console the bytes (UTF-8, or Latin-1) go in as
// text, whatever its code page; elsewhere as they are. Once a write fails
// for good (a full disk, a closed pipe) the rest is dropped and failure()
// says why.
class HandleSink : public ByteSink {
 public:
  // `name` is what the failure calls it: "standard output", a file's path.
  HandleSink(HANDLE out, Charset charset, std::string name);
  void write(std::string_view bytes) override;
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  void fail();
  void writeConsole(std::string_view bytes);
  void writeRaw(std::string_view bytes);

  HANDLE out_;
  Charset charset_;
  bool console_;
  std::string name_;
  std::optional<std::string> failure_;
  std::string partial_;  // the start of a UTF-8 character cut off by the last write
};

// UTF-16 text as UTF-8, and back.
std::string utf8Of(const wchar_t* text, int length);
std::wstring wideOf(std::string_view utf8);

// Opens `path` (UTF-8) to append to, made if missing, shared with readers
// only, so that two games never mix their lines in one file;
// INVALID_HANDLE_VALUE and the system's reason in `why` if it cannot.
HANDLE openForAppend(const std::string& path, std::string& why);

}  // namespace pavis
