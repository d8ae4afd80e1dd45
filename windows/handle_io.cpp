#include "windows/handle_io.h"

#include <algorithm>
#include <string>

namespace pavis {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr DWORD kChunk = 4096;
// How often a pipe that has nothing yet is looked at again while a timed
// wait lasts: a pipe gives no handle to wait on.
constexpr DWORD kPipeLook = 10;

bool isConsole(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

// The length of a UTF-8 character that lead byte `b` begins; 1 for any other byte.
std::size_t sequenceLength(unsigned char b) {
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

// Where the last whole character of `bytes` ends.
std::size_t wholeCharactersEnd(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, size); ++back) {
    const unsigned char b = static_cast<unsigned char>(bytes[size - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    return sequenceLength(b) > back ? size - back : size;
  }
  return size;
}

DWORD waitOf(std::optional<Clock::time_point> deadline) {
  if (!deadline) return INFINITE;
  const auto left = std::chrono::ceil<milliseconds>(*deadline - Clock::now());
  return static_cast<DWORD>(std::max<long long>(0, left.count()));
}

// The system's words for `error`, without the full stop.
std::string systemMessage(DWORD error) {
  wchar_t* message = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string why = utf8Of(message, static_cast<int>(length));
  LocalFree(message);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.')) why.pop_back();
  return why.empty() ? "error " + std::to_string(error) : why;
}

}  // namespace

std::chrono::milliseconds steadyMilliseconds() {
  return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch());
}

std::string utf8Of(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring wideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), size);
  return out;
}

StreamInput::StreamInput(HANDLE in) : in_(in), type_(GetFileType(in)), console_(isConsole(in)) {}

void StreamInput::announceWait() {
  if (beforeWait_) beforeWait_();
}

ReadResult StreamInput::read(std::string& out, std::optional<milliseconds> timeout) {
  if (console_) return readConsoleLine(out, timeout);
  if (type_ == FILE_TYPE_PIPE) return readPipe(out, timeout);
  return readWhole(out);  // a file: always ready
}

ReadResult StreamInput::readWhole(std::string& out) {
  char buffer[kChunk];
  DWORD n = 0;
  if (!ReadFile(in_, buffer, kChunk, &n, nullptr) || n == 0) return ReadResult::Ended;
  out.append(buffer, n);
  return ReadResult::Data;
}

// A pipe has no handle to wait on for a while: a timed wait looks again
// every few milliseconds, asleep in between; an endless one blocks in the read.
ReadResult StreamInput::readPipe(std::string& out, std::optional<milliseconds> timeout) {
  const auto deadline = timeout ? std::optional{Clock::now() + *timeout} : std::nullopt;
  bool announced = false;
  for (;;) {
    DWORD ready = 0;
    if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &ready, nullptr)) {
      // A pipe that cannot be looked into (Wine's POSIX pipes) is read as
      // a file is: each read waits for what comes.
      if (GetLastError() != ERROR_BROKEN_PIPE) return readWhole(out);
      return ReadResult::Ended;
    }
    if (ready > 0 || !deadline) {
      if (!announced && ready == 0) announceWait();
      return readWhole(out);
    }
    const DWORD wait = waitOf(deadline);
    if (wait == 0) return ReadResult::TimedOut;
    if (!announced) announceWait();
    announced = true;
    Sleep(std::min(wait, kPipeLook));
  }
}

// The console's handle is signalled by any input at all; the read then
// waits, as the console's own line editing does, for the whole line.
ReadResult StreamInput::readConsoleLine(std::string& out, std::optional<milliseconds> timeout) {
  const auto deadline = timeout ? std::optional{Clock::now() + *timeout} : std::nullopt;
  if (WaitForSingleObject(in_, 0) != WAIT_OBJECT_0) {
    if (timeout && timeout->count() == 0) return ReadResult::TimedOut;
    announceWait();
    if (WaitForSingleObject(in_, waitOf(deadline)) != WAIT_OBJECT_0) return ReadResult::TimedOut;
  }
  wchar_t buffer[kChunk];
  DWORD n = 0;
  if (!ReadConsoleW(in_, buffer, kChunk, &n, nullptr)) return ReadResult::Ended;
  out += utf8Of(buffer, static_cast<int>(n));
  return ReadResult::Data;
}

HandleSink::HandleSink(HANDLE out, Charset charset, std::string name)
    : out_(out), charset_(charset), console_(isConsole(out)), name_(std::move(name)) {}

void HandleSink::fail() { failure_ = name_ + ": " + systemMessage(GetLastError()); }

void HandleSink::write(std::string_view bytes) {
  if (failure_ || bytes.empty()) return;
  if (console_)
    writeConsole(bytes);
  else
    writeRaw(bytes);
}

void HandleSink::writeRaw(std::string_view bytes) {
  while (!failure_ && !bytes.empty()) {
    DWORD n = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    if (!WriteFile(out_, bytes.data(), size, &n, nullptr) || n == 0) fail();
    bytes.remove_prefix(n);
  }
}

void HandleSink::writeConsole(std::string_view bytes) {
  std::wstring text;
  if (charset_ == Charset::Latin1) {
    text.assign(bytes.begin(), bytes.end());
    for (wchar_t& c : text) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
  } else {
    partial_.append(bytes);
    const std::size_t end = wholeCharactersEnd(partial_);
    text = wideOf(std::string_view(partial_).substr(0, end));
    partial_.erase(0, end);
  }
  std::wstring_view rest = text;
  while (!failure_ && !rest.empty()) {
    DWORD n = 0;
    if (!WriteConsoleW(out_, rest.data(), static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 16)), &n,
                       nullptr) ||
        n == 0)
      fail();
    rest.remove_prefix(n);
  }
}

HANDLE openForAppend(const std::string& path, std::string& why) {
  const HANDLE h = CreateFileW(wideOf(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) why = systemMessage(GetLastError());
  return h;
}

}  // namespace pavis
