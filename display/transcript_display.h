#pragma once
// The screen model as a plain-text transcript, for output that is not a
// terminal (a pipe or a file): every row of text the screen shows, in the
// reader's character set, once, in the order in which it is completed. A
// cleared screen begins a new page. Sends no escape sequences and no
// colours: the only control bytes written are LF at the end of each row and
// FF before each new page.

#include <string>

#include "console/byte_io.h"
#include "console/display.h"
#include "console/screen.h"
#include "display/charset.h"

namespace pavis {

class TranscriptDisplay : public Display {
 public:
  struct Options {
    Charset charset = Charset::Utf8;
    // Written to a terminal whose own line editing echoes each typed line
    // and its line end: the rest of the row where a line is typed is on
    // the terminal already.
    bool inputEchoed = false;
  };
  TranscriptDisplay(ByteSink& sink, Options options) : sink_(sink), options_(options), glyphs_(options.charset) {}
  explicit TranscriptDisplay(ByteSink& sink) : TranscriptDisplay(sink, Options{}) {}

  void open() override {}
  void scrolling(const Screen& before) override;
  void clearing(const Screen& before) override;
  // Writes the rows above the cursor, and its own row up to the cursor (a
  // prompt; the answer typed after it goes with the finished row), in one
  // write.
  void show(const Screen& screen, const CursorView& cursor) override;
  void bell() override {}
  void close(const Screen& screen, const CursorView& cursor) override;
  // The terminal's own line editing dropped the line being typed at its
  // interrupt key and echoed no line end: the rest of that row (the
  // break's word) is written after all.
  void inputCut() { echoedRow_ = false; }

 private:
  // Row emitted_+1 to its last text and its line end, unless the terminal
  // echoed them.
  void endRow(const Screen& screen);
  // Rows emitted_+1 .. last, each finished with a line end.
  void writeRowsThrough(const Screen& screen, int last);
  // The same, and a row already begun is finished even when it lies below
  // `last`.
  void finishThrough(const Screen& screen, int last);
  // Row emitted_+1 from the column after `partial_` up to `lastColumn`.
  void writeCells(const Screen& screen, int lastColumn);
  void flush();

  ByteSink& sink_;
  Options options_;
  GlyphBytes glyphs_;
  // Rows 1..emitted_ of the current page are written whole; partial_ columns
  // of the row below them are written too.
  int emitted_ = 0;
  int partial_ = 0;
  bool wroteAny_ = false;   // a clear before anything was written begins no page
  bool echoedRow_ = false;  // a line is typed on row emitted_+1, from partial_ on
  bool editing_ = false;    // the last show was of a line read on row emitted_+1
  std::string out_;         // what the next flush writes
};

}  // namespace pavis
