'use strict';
// The run as it went: what each read of keys returned (the keys, or 0 for
// a wait that timed out) and each time of day read, in order. The program is
// the same for the same answers to the same questions, so giving them again
// after a reload brings back the same screen. Saved in the browser after
// every answer, with the build it belongs to.

const kSaveKey = 'pavis3-run';

class RunLog {
  constructor(build) {
    this.build = build;
    this.reads = [];
    this.clock = [];
    this.replayReads = [];
    this.replayClock = [];
    this.saved = 0;
  }
  // A saved run of this build, to play back; a word for the player when one
  // of another build had to be dropped.
  restore() {
    let saved = null;
    try {
      saved = JSON.parse(localStorage.getItem(kSaveKey));
    } catch {
      saved = null;
    }
    if (!saved) return null;
    if (saved.build !== this.build || !Array.isArray(saved.reads) || !Array.isArray(saved.clock)) {
      this.forget();
      return 'The story has changed since your last visit, so your saved game could not go on: a new one begins.';
    }
    this.replayReads = saved.reads;
    this.replayClock = saved.clock;
    return null;
  }
  replaying() {
    return this.replayReads.length > 0;
  }
  nextRead() {
    const read = this.replayReads.shift();
    this.reads.push(read);
    return read;
  }
  noteRead(read) {
    this.reads.push(read);
  }
  timeOfDay(read) {
    const time = this.replayClock.length > 0 ? this.replayClock.shift() : read();
    this.clock.push(time);
    return time;
  }
  save() {
    if (this.saved === this.reads.length) return;
    this.saved = this.reads.length;
    try {
      localStorage.setItem(kSaveKey, JSON.stringify({ build: this.build, reads: this.reads, clock: this.clock }));
    } catch {
      // No storage (private mode, full): the run goes on unsaved.
    }
  }
  forget() {
    this.reads = [];
    this.clock = [];
    this.replayReads = [];
    this.replayClock = [];
    this.saved = 0;
    try {
      localStorage.removeItem(kSaveKey);
    } catch {
      // Nothing was stored.
    }
  }
}

function hundredthsSinceMidnight() {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 + Math.floor(now.getMilliseconds() / 10);
}
