#pragma once

class QDialogButtonBox;

// OK and Cancel with letters of their own, as every other button has.
void GiveStandardButtonsLetters(QDialogButtonBox& buttons);
