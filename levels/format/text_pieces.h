// Pieces: walks the pieces of a text split on one separator, empty pieces included, without copying.
#pragma once

#include <string_view>

class Pieces {
 public:
  Pieces(std::string_view text, char separator) : text_(text), separator_(separator) {}

  // The next piece; false once every piece has been given. "" has one (empty) piece.
  bool Next(std::string_view& piece) {
    if (done_) return false;
    std::size_t end = text_.find(separator_, pos_);
    if (end == std::string_view::npos) {
      piece = text_.substr(pos_);
      done_ = true;
    } else {
      piece = text_.substr(pos_, end - pos_);
      pos_ = end + 1;
    }
    return true;
  }

  // How many pieces the whole text has.
  static std::size_t Count(std::string_view text, char separator) {
    std::size_t n = 1;
    for (char ch : text)
      if (ch == separator) ++n;
    return n;
  }

 private:
  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  bool done_ = false;
};
