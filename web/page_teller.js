'use strict';
// What screen readers are told: the plain transcript as the program writes
// it, each piece (the lines printed since the last wait, and the prompt) in
// a block of its own, one line a line, without blank lines or padding. The
// title and info screens are in Finnish: the first piece after each clear
// of the screen, until the run has gone past them (a piece that follows no
// clear), is marked so.

class Teller {
  constructor(told, echo) {
    this.told = told;
    this.echo = echo;
    this.whole = '';          // the transcript of the run so far
    this.afterClear = true;   // the run starts on a cleared screen
    this.pastFinnish = false;
    this.prompt = '';         // the last piece's unfinished line
  }
  tell(text) {
    this.whole += text;
    const cleared = text.includes('\f');
    const finnish = !this.pastFinnish && (this.afterClear || cleared);
    if (!finnish) this.pastFinnish = true;
    this.afterClear = false;
    const lines = text.split(/[\n\f]/);
    this.prompt = lines[lines.length - 1];
    const block = document.createElement('div');
    if (finnish) block.lang = 'fi';
    for (const line of lines) {
      const words = line.trim().replace(/ +/g, ' ');
      if (words === '') continue;
      const div = document.createElement('div');
      div.textContent = words;
      block.append(div);
    }
    if (block.childElementCount > 0) this.told.append(block);
  }
  // The line being typed, after its prompt.
  echoLine(rowText) {
    const prompt = this.prompt.trimEnd();
    const typed = rowText.startsWith(prompt) ? rowText.slice(prompt.length).trim() : rowText.trim();
    if (this.echo.textContent !== typed) this.echo.textContent = typed;
  }
  clear() {
    this.told.replaceChildren();
    this.echo.textContent = '';
    this.whole = '';
    this.afterClear = true;
    this.pastFinnish = false;
    this.prompt = '';
  }
}

// "Transcript": the run so far as text to scroll through, and to download.
function setUpTranscript(teller) {
  const dialog = document.getElementById('transcript');
  const text = document.getElementById('transcript-text');
  const download = document.getElementById('transcript-download');
  let url = null;
  document.getElementById('show-transcript').addEventListener('click', () => {
    text.textContent = teller.whole.replaceAll('\f', '\n');
    if (url) URL.revokeObjectURL(url);
    url = URL.createObjectURL(new Blob([teller.whole], { type: 'text/plain;charset=utf-8' }));
    download.href = url;
    dialog.showModal();
    text.scrollTop = text.scrollHeight;
  });
  document.getElementById('transcript-close').addEventListener('click', () => dialog.close());
}
