#pragma once
// The version dialog: product name, version and copyright beside the ace of spades. It is made
// once, hidden, at start-up and shown modally from the main window's menu; OK (or Enter) closes
// it with result 1, the title bar's close button with 2, and Esc does nothing.

#include "TForm.h"

class TButton;
class TImage;
class TLabel;
class TPanel;

class TAboutBox : public TForm {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* Owner = nullptr);

    TPanel* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TLabel* Version;
    TLabel* Copyright;
    TLabel* Comments;
    TButton* OKButton;
};

// The one version dialog; null until the application has created it.
extern TAboutBox* AboutBox;
