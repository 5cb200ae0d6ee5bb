// The size message's words and their wrapping.
#include "console/size_message.hpp"

#include "console/screen_model.hpp"
#include "console/window_rows.hpp"

namespace morvante {
namespace {

// Fills each line greedily. A word longer than the width is never split: it gets a line of its own
// that runs past the width.
std::vector<std::string> wrapped(const std::string& message, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < message.size()) {
    std::size_t end = message.find(' ', start);
    if (end == std::string::npos) end = message.size();
    const std::string word = message.substr(start, end - start);
    // The 1 is the joining space: at width 20, "MORVANTE needs a" (16) plus "window" (6) makes 23,
    // so "window" starts the next line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    // Steps over the space; after the last word this lands past the end and stops the loop.
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// The height only chooses between the long and the short text; no lines are cut to fit it.
std::vector<std::string> sizeMessageLines(const SizeMessageWindow& w) {
  const std::string size = std::to_string(w.realCols) + "x" + std::to_string(w.realRows);
  // The lower limit is 80x24, not 80x25, because a window may leave out the spare row.
  const std::string limit = w.tooLarge ? std::to_string(w.maxCols) + "x" + std::to_string(w.maxRows)
                                       : std::to_string(kCols) + "x" + std::to_string(kMinRows);
  std::vector<std::string> lines =
      wrapped(w.tooLarge ? "MORVANTE can use a window of at most " + limit + "; this one is " + size +
                               ". Make it smaller, or press Esc to quit."
                         : "MORVANTE needs a window of at least " + limit + "; this one is " + size +
                               ". Make it larger, or press Esc to quit.",
              w.width);
  // A window too small even for that keeps at least the size and the way out.
  if (static_cast<int>(lines.size()) > w.height)
    lines = wrapped(std::string(w.tooLarge ? "MORVANTE can use at most " : "MORVANTE needs ") + limit +
                        "; this one is " + size + ". Esc quits.",
                    w.width);
  return lines;
}

}  // namespace morvante
