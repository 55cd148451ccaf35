#pragma once
// The version dialog. Declared ahead of its full definition so the main window can show it.

class TAboutBox;

// The one version dialog, created hidden at start-up and shown by the menu's "バージョン情報".
extern TAboutBox* AboutBox;
