#pragma once
// Faults a test makes the file writer meet, for what a test machine cannot stand up: a file
// system without chmod or without unnamed files, a full disk, a read-only medium, a folder the
// user may not write (a test run as root may write anywhere); and a hook that holds a save at a
// step, so that a test can do something else while the save is halfway.

namespace platform {

enum class TSaveStep {
    Unnamed,      // making a file without a name (FAT through FUSE, many network mounts make none)
    ModeCopy,     // copying the old file's mode to the new one
    CreateTemp,   // creating the temporary file in the target's folder
    Write,        // writing the content
    BackupRename, // renaming the backup's temporary to the backup (both temporaries named)
};

// From now on step fails with error (an errno value); 0 lets it work again.
void InjectSaveFault(TSaveStep step, int error);

// The error injected for step, 0 when none (the writer asks before each step).
int InjectedSaveFault(TSaveStep step);

// Called by the writer before each step; nullptr (the default) calls nothing.
using TSaveStepHook = void (*)(TSaveStep step);
void SetSaveStepHook(TSaveStepHook hook);

} // namespace platform
