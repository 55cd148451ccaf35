#include "version.h"

#include "Picture.h"
#include "Pictures.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPanel.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* Owner) : TForm(Owner)
{
    SetCaption(QStringLiteral("バージョン情報"));
    SetBorderStyle(bsDialog);
    SetClientSize(298, 213);
    SetLeft(314);
    SetTop(115);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);

    Panel1 = new TPanel(this);
    Panel1->SetBounds(8, 8, 281, 161);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelWidth(1);
    Panel1->SetParentColor(true);

    // The card is tall and the control squat: Stretch fills it without keeping proportions.
    ProgramIcon = new TImage(Panel1);
    ProgramIcon->SetBounds(8, 8, 65, 57);
    ProgramIcon->SetStretch(true);
    ProgramIcon->SetPicture(LoadBitmapResource(QString::fromLatin1(Pictures::AcePath)));

    ProductName = new TLabel(Panel1);
    ProductName->SetBounds(88, 16, 89, 12);
    ProductName->SetCaption(QStringLiteral("Tarvello"));

    // One ideographic space between the word and the number. The dialog's text is fixed as
    // designed; the package version (Build::Version) is what installers and the desktop see.
    Version = new TLabel(Panel1);
    Version->SetBounds(88, 40, 67, 12);
    Version->SetCaption(QStringLiteral("Version\u30001.00"));

    Copyright = new TLabel(Panel1);
    Copyright->SetBounds(8, 80, 129, 12);
    Copyright->SetCaption(QStringLiteral("Copyright (C) 2026 Tarvello"));

    Comments = new TLabel(Panel1);
    Comments->SetBounds(8, 104, 4, 12);
    Comments->SetWordWrap(true);

    OKButton = new TButton(this);
    OKButton->SetBounds(111, 180, 75, 25);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
}
