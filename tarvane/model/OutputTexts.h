#pragma once
// Texts prepared now for result pages shown later (the titles, axis names and legends a run stores in
// its charts). The pages look their texts up in the output language once they are shown; a run looks
// up before that, in the language of the windows. While a ScopedOutputTexts lives, GetText on its
// thread answers from the output table, so that what the run stores is in the pages' language. Other
// threads, and the run's messages outside the scope, look up as before.

class ScopedOutputTexts {
public:
    ScopedOutputTexts();
    ~ScopedOutputTexts();
    ScopedOutputTexts(const ScopedOutputTexts&) = delete;
    ScopedOutputTexts& operator=(const ScopedOutputTexts&) = delete;
};

// Whether a ScopedOutputTexts lives on the calling thread.
bool PreparingOutputTexts();
