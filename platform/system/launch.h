#pragma once
// Program starts by path with a window state, and the desktop's default handler for addresses and
// folders.

#include <string_view>

namespace qv::sys {

enum class WindowState : int {
    Hidden = 0,
    NormalFocus = 1,
    MinimizedFocus = 2,
    MaximizedFocus = 3,
    NormalNoFocus = 4,
    MinimizedNoFocus = 6,
};

// Starts a program file by its Windows path, without arguments and without waiting; no shell sees the
// path. The started program learns its window state through startupWindowState().
bool startProgram(std::string_view winPath, WindowState state);

// The window state the starter asked for (NormalFocus when started otherwise).
WindowState startupWindowState();

// Opens a web address or a Windows folder with the desktop's default handler (xdg-open), without a shell.
bool openWithDefaultHandler(std::string_view addressOrWinFolder);

// A command line as the programs give it to Shell: "explorer.exe " or "explorer " followed by an address
// or a folder, or the path of a program file (optionally in double quotes). Anything else fails.
bool runCommand(std::string_view commandText, WindowState state);

} // namespace qv::sys
