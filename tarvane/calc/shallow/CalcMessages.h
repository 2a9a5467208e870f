#pragma once

#include <string>

// Shows a text of the language table already filled with its values (FormatText), in a plain box with an
// OK button, keeping its id so that the messages a computation showed can be told apart.
//   ShowCalcText(10000, FormatText(10000, dProfondeur));
// Plain texts go through platform::ShowMessage(id) directly. Every such text says why a step failed and
// where (the depth the sounding does not reach, the layer without a modulus): the first of a run is kept
// on its thread as the run's reason, which the message of the computation it stops repeats.
void ShowCalcText(int nTextId, const std::string& sTexte);
// The same with the warning icon, as the checks before a calculation show their refusals.
void ShowCalcWarning(int nTextId, const std::string& sTexte);

// The message of a computation that a failed step stops ("Erreur dans le calcul de qce."), followed by
// the reason the step gave with its values, when it gave one in this run: the run's last message then
// says where it stopped, as the step's own message before it did. Returns false, for the caller to return.
//   if (ComputeQce(...) != 0)
//       return ShowStepFailure(StandardNamedMessage(10038));
bool ShowStepFailure(int nTextId);
// A new run on this thread: the reason of an earlier run is not its own.
void ForgetStepReason();
// A step that walks down the depths and stops where a law gives no value (whose own message names no
// depth): the depth becomes the run's reason, which the message of the computation it stops says.
void NoteStepDepth(double dProfondeur);

// A walk towards a value (down the depths, along a range of a parameter) whose step no longer moves it
// on, or that would take more steps than any data can ask for, would never end: it stops with text
// 45202, naming the value it was going to and the step. Returns false, for the caller to return.
bool StopStalledWalk(double dCible, double dPas);

// The id of a message that names a standard in brackets, for the standard of this run: the steps of
// NF P 94-261 (10153 to 10155), which a footing computes under every standard, and those of Fascicule 62
// (10037 to 10039), which static penetrometer footings and piles share with the other standards, say
// their failure without a standard under another one. Any other id is returned as it is.
int StandardNamedMessage(int nTextId);
