#pragma once
// CopyFileA as the program calls it (the project backup).

#include "platform/win/WinTypes.h"

// Copies existingFile to newFile; with failIfExists set, an existing newFile is left alone and
// the call fails. The copy appears whole or not at all.
BOOL CopyFileA(const char* existingFile, const char* newFile, BOOL failIfExists);
