/*
 * Runs the checks on a story read from its files and lets the records be written only when no
 * fault is left. compileFaults pools the table's faults with the menu and flow findings, sets the
 * intended ones aside and gives the others a place in the files through placeOf.
 */
#include "author/story_compiler.h"

#include <algorithm>
#include <sstream>

#include "author/record_writer.h"
#include "author/utf8.h"

namespace pavis::author {

namespace {

// The place of a finding: its record's where the check named one, else its
// scene's (the finding begins with the scene's name), else the start's.
Place placeOf(const StorySource& source, const std::string& finding, const void* record) {
  // A null record never counts as a match, even if the lookup finds one; the finding's text
  // decides then.
  if (const auto it = source.places.find(record); record && it != source.places.end()) return it->second;
  const Place* best = &source.startPlace;
  // The longest name wins, since one may begin another: with scenes "A" and "A: B", a finding "A:
  // B: ..." fits both and belongs to the second.
  std::size_t longest = 0;
  for (const auto& [id, place] : source.scenePlaces) {
    if (id.size() > longest && finding.starts_with(id + ": ")) {
      best = &place;
      longest = id.size();
    }
  }
  return *best;
}

}  // namespace

std::vector<std::string> compileFaults(const StorySource& source) {
  const std::vector<IntendedException>& intended = source.intended;
  std::vector<SceneTable::Fault> findings = source.story.faults();
  // These findings carry no record, so placeOf goes by the scene name they begin with.
  for (auto* more : {menuFindings, flowFindings})
    for (std::string& f : more(source.story)) findings.push_back({std::move(f), nullptr});
  const auto isIntended = [&](const std::string& f) {
    return std::any_of(intended.begin(), intended.end(), [&](const IntendedException& e) { return e.finding == f; });
  };
  std::vector<std::string> faults;
  // Exceptions are compared with the text as the checks gave it; utf8 is applied only for showing
  // it.
  for (const SceneTable::Fault& f : findings)
    if (!isIntended(f.text)) faults.push_back(placed(placeOf(source, f.text, f.record), "", utf8(f.text)));
  // intendedPlaces runs parallel to `intended`, so i finds the exception's own place.
  for (std::size_t i = 0; i < intended.size(); ++i) {
    const IntendedException& e = intended[i];
    const bool found =
        std::any_of(findings.begin(), findings.end(), [&](const SceneTable::Fault& f) { return f.text == e.finding; });
    if (!found)
      faults.push_back(placed(source.intendedPlaces[i], "",
                              "no such finding any more, so drop it from the intended ones: " + utf8(e.finding)));
  }
  return faults;
}

int compileStory(const std::vector<StoryFile>& files, std::ostream& out, std::ostream& err) {
  try {
    const StorySource source = readStory(files);
    const std::vector<std::string> faults = compileFaults(source);
    for (const std::string& f : faults) err << f << '\n';
    if (!faults.empty()) return 1;
    writeRecords(source.story, source.intended, out);
    return 0;
  } catch (const StoryFault& fault) {
    err << fault.what() << '\n';
    return 1;
  }
}

}  // namespace pavis::author
