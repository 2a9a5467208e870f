#pragma once

#include <string>
#include <string_view>

// The lines of a project file as the sections write them, kept as UTF-8 text until the file is
// encoded. Numbers are formatted in the C conventions whatever the user's locale ("%f" writes
// 2.500000, never 2,500000); each line ends with a bare line feed.
class ProjectWriter {
public:
    // One line from a printf format (literal, checked by the compiler). A value that is not finite
    // cannot be read back and is written as 0.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // One text line: a text holds no line break (each one becomes a blank) and is trimmed, as the
    // reader trims it.
    void Text(std::string_view text);

    // Room for about this many bytes of text, so that a large project's text is not moved from
    // one growing block to the next as it is written.
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }

    const std::string& Utf8() const { return text_; }

private:
    std::string text_;
};
