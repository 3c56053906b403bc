#pragma once

#include <string_view>

// The reference for strict reading: expat's verdict on a whole document, with every entity
// declaration refused as the program refuses it. The program's own reading must agree with it on
// every document, and the tests and the fuzzer hold it to that.
bool IsWellFormedXml(std::string_view bytes);
