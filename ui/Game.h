#pragma once
// The main window: the green table with the five cards and their marks, the score, the payout
// table, the main button and the menu. It owns the table and is the table's TableDisplay.

#include "TForm.h"
#include "TableDisplay.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPanel.h"
#include "Table.h"

#include <array>
#include <string>

class TForm1 : public TForm, public TableDisplay {
    Q_OBJECT

public:
    // Builds the window and its controls, then runs the table's start-up, which deals the first
    // hand; a picture or card file that cannot be read throws out of here.
    explicit TForm1(QWidget* Owner = nullptr);

    TPanel* Panel1;
    TImage* Image1;
    TImage* Image2;
    TImage* Image3;
    TImage* Image4;
    TImage* Image5;
    TPanel* Panel2;
    TPanel* Panel3;
    TPanel* Panel4;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label13;
    TLabel* Label14;
    TLabel* Label15;
    TLabel* Label16;
    TLabel* Label17;
    TLabel* Label18;
    TLabel* Label19;
    TPanel* HC1;
    TPanel* HC2;
    TPanel* HC3;
    TPanel* HC4;
    TPanel* HC5;
    TImage* Image6;
    TLabel* Label20;
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* Exit1;
    TMenuItem* About1;

    void HC1Click(TObject* Sender);
    void HC2Click(TObject* Sender);
    void HC3Click(TObject* Sender);
    void HC4Click(TObject* Sender);
    void HC5Click(TObject* Sender);
    void Image6Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void About1Click(TObject* Sender);

    // The table state: deck, hand, score, payouts and the round flag.
    TTable Table;

    // TableDisplay: what the table writes to the window.
    void SetScoreText(const std::string& text) override;
    void SetPayoutText(int row, const std::string& text) override;
    void SetResultText(const std::string& text) override;
    void SetResultVisible(bool visible) override;
    void LoadCardPicture(int position, const std::string& fileName) override;
    void SetMarkCaption(int position, const std::string& caption) override;
    std::string MarkCaption(int position) const override;
    void SetMarkFontColor(int position, TColor color) override;
    void SetMarkColor(int position, TColor color) override;
    void LoadMainButtonPicture(const std::string& fileName) override;

private:
    TImage* CardImage(int position) const;
    TPanel* MarkPanel(int position) const;
};

// The one main window, set by the application's CreateForm.
extern TForm1* Form1;
