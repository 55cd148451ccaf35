#include "Game.h"

#include "PayTable.h"
#include "Picture.h"
#include "Pictures.h"
#include "version.h"

#include <cstdint>
#include <utility>
#include <ctime>

TForm1* Form1 = nullptr;

namespace {

constexpr TColor LightYellow = 8454143;  // 0x80FFFF: the result banner

TFont MakeFont(int height, TColor color, unsigned style)
{
    TFont font;
    font.Height = height;
    font.Color = color;
    font.Style = style;
    return font;
}

TPanel* MakeTablePanel(TForm* form, int width, int height, TAlign align)
{
    auto* panel = new TPanel(form);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clGreen);
    panel->SetBounds(0, 0, width, height);
    panel->SetAlign(align);
    return panel;
}

TImage* MakeCardImage(TPanel* parent, int left)
{
    auto* image = new TImage(parent);
    image->SetBounds(left, 8, 110, 171);
    image->SetAutoSize(true);
    return image;
}

TPanel* MakeMarkPanel(TPanel* parent, int left)
{
    auto* panel = new TPanel(parent);
    panel->SetBounds(left, 184, 70, 30);
    panel->SetCaption(QStringLiteral("HOLD"));
    panel->SetColor(clOlive);
    return panel;
}

TLabel* MakePayoutLabel(TPanel* parent, int left, int row, const QString& caption, unsigned style)
{
    auto* label = new TLabel(parent);
    label->SetBounds(left, 8 + 16 * row, 0, 12);
    label->SetFont(MakeFont(-12, clAqua, style));
    label->SetCaption(caption);
    return label;
}

TMenuItem* MakeMenuItem(TForm* form, const QString& caption)
{
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    return item;
}

}  // namespace

TForm1::TForm1(QWidget* Owner) : TForm(Owner), Table(*this)
{
    SetCaption(QStringLiteral("Tarvello"));
    SetColor(clBtnFace);
    // The design position; centring on the desktop overrides it at the first showing.
    SetLeft(115);
    SetTop(193);
    SetPosition(poDesktopCenter);

    // The panels, aligned top, bottom, right, then the rest.
    Panel1 = MakeTablePanel(this, 584, 223, alClient);
    Panel2 = MakeTablePanel(this, 780, 33, alTop);
    Panel3 = MakeTablePanel(this, 780, 66, alBottom);
    Panel4 = MakeTablePanel(this, 196, 223, alRight);

    // On the table, in stacking order: the banner lies above the cards.
    Image1 = MakeCardImage(Panel1, 8);
    Image2 = MakeCardImage(Panel1, 120);
    Image3 = MakeCardImage(Panel1, 232);
    Image4 = MakeCardImage(Panel1, 344);
    Image5 = MakeCardImage(Panel1, 456);
    Label19 = new TLabel(Panel1);
    Label19->SetAutoSize(false);
    Label19->SetBounds(96, 64, 377, 41);
    Label19->SetAlignment(taCenter);
    Label19->SetColor(LightYellow);
    Label19->SetFont(MakeFont(-21, clWindowText, fsBold));
    Label19->SetCaption(QStringLiteral("Label19"));
    Label19->SetVisible(false);
    HC1 = MakeMarkPanel(Panel1, 32);
    HC2 = MakeMarkPanel(Panel1, 144);
    HC3 = MakeMarkPanel(Panel1, 256);
    HC4 = MakeMarkPanel(Panel1, 368);
    HC5 = MakeMarkPanel(Panel1, 480);

    // The payout table: hand names and payouts, row 0 (royal flush) first. The payout column
    // shows its stored placeholders until the start-up writes the payouts.
    const std::array<QString, PayRowCount> payoutPlaceholders{
        QStringLiteral("Label10"), QStringLiteral("Label1１"), QStringLiteral("Label12"),
        QStringLiteral("Label13"), QStringLiteral("Label14"),  QStringLiteral("Label15"),
        QStringLiteral("Label16"), QStringLiteral("Label17"),  QStringLiteral("Label18")};
    std::array<TLabel*, PayRowCount> names{};
    std::array<TLabel*, PayRowCount> payouts{};
    for (int row = 0; row < PayRowCount; ++row) {
        const std::string_view label = PayTable[row].TableLabel;
        names[row] = MakePayoutLabel(Panel4, 0, row,
                                     QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), fsBold);
    }
    for (int row = 0; row < PayRowCount; ++row)
        payouts[row] = MakePayoutLabel(Panel4, 112, row, payoutPlaceholders[row], fsBold | fsItalic);
    Label1 = names[0], Label2 = names[1], Label3 = names[2], Label4 = names[3];
    Label5 = names[4], Label6 = names[5], Label7 = names[6], Label8 = names[7];
    Label9 = names[8];
    Label10 = payouts[0], Label11 = payouts[1], Label12 = payouts[2], Label13 = payouts[3];
    Label14 = payouts[4], Label15 = payouts[5], Label16 = payouts[6], Label17 = payouts[7];
    Label18 = payouts[8];

    // The main button shows the built-in picture until the first draw.
    Image6 = new TImage(Panel4);
    Image6->SetBounds(24, 168, 123, 63);
    Image6->SetAutoSize(true);
    Image6->SetPicture(LoadBitmapResource(QString::fromLatin1(Pictures::ButtonPath)));

    Label20 = new TLabel(Panel2);
    Label20->SetBounds(576, 8, 76, 21);
    Label20->SetFont(MakeFont(-21, clFuchsia, fsBold));
    Label20->SetCaption(QStringLiteral("Label20"));

    MainMenu1 = new TMainMenu(this);
    File1 = MakeMenuItem(this, QStringLiteral("ファイル"));
    Exit1 = MakeMenuItem(this, QStringLiteral("終了"));
    About1 = MakeMenuItem(this, QStringLiteral("バージョン情報"));
    File1->Add(Exit1);
    MainMenu1->Add(File1);
    MainMenu1->Add(About1);
    SetMenu(MainMenu1);
    // The controls are laid out for this client area; menu bar and frame come on top of it.
    SetClientSize(780, 322);

    // Names as the form describes them, for finding a control by name (tests, accessibility).
    const std::pair<QObject*, const char*> controlNames[] = {
        {Panel1, "Panel1"},   {Image1, "Image1"},   {Image2, "Image2"},   {Image3, "Image3"},
        {Image4, "Image4"},   {Image5, "Image5"},   {Panel2, "Panel2"},   {Panel3, "Panel3"},
        {Panel4, "Panel4"},   {Label1, "Label1"},   {Label2, "Label2"},   {Label3, "Label3"},
        {Label4, "Label4"},   {Label5, "Label5"},   {Label6, "Label6"},   {Label7, "Label7"},
        {Label8, "Label8"},   {Label9, "Label9"},   {Label10, "Label10"}, {Label11, "Label11"},
        {Label12, "Label12"}, {Label13, "Label13"}, {Label14, "Label14"}, {Label15, "Label15"},
        {Label16, "Label16"}, {Label17, "Label17"}, {Label18, "Label18"}, {Label19, "Label19"},
        {HC1, "HC1"},         {HC2, "HC2"},         {HC3, "HC3"},         {HC4, "HC4"},
        {HC5, "HC5"},         {Image6, "Image6"},   {Label20, "Label20"}, {MainMenu1, "MainMenu1"},
        {File1, "File1"},     {Exit1, "Exit1"},     {About1, "About1"}};
    for (const auto& [object, name] : controlNames)
        object->setObjectName(QLatin1String(name));

    // A card picture and its mark panel are two ways to the same handler.
    Image1->OnClick = HC1->OnClick = [this](TObject* sender) { HC1Click(sender); };
    Image2->OnClick = HC2->OnClick = [this](TObject* sender) { HC2Click(sender); };
    Image3->OnClick = HC3->OnClick = [this](TObject* sender) { HC3Click(sender); };
    Image4->OnClick = HC4->OnClick = [this](TObject* sender) { HC4Click(sender); };
    Image5->OnClick = HC5->OnClick = [this](TObject* sender) { HC5Click(sender); };
    Image6->OnClick = [this](TObject* sender) { Image6Click(sender); };
    Exit1->OnClick = [this](TObject* sender) { Exit1Click(sender); };
    About1->OnClick = [this](TObject* sender) { About1Click(sender); };

    Table.StartUp(static_cast<std::uint32_t>(std::time(nullptr)), "Card.dat");
}

void TForm1::HC1Click(TObject*)
{
    Table.ToggleMark(1);
}

void TForm1::HC2Click(TObject*)
{
    Table.ToggleMark(2);
}

void TForm1::HC3Click(TObject*)
{
    Table.ToggleMark(3);
}

void TForm1::HC4Click(TObject*)
{
    Table.ToggleMark(4);
}

void TForm1::HC5Click(TObject*)
{
    Table.ToggleMark(5);
}

void TForm1::Image6Click(TObject*)
{
    Table.MainButton();
}

void TForm1::Exit1Click(TObject*)
{
    Close();
}

void TForm1::About1Click(TObject*)
{
    if (AboutBox)
        AboutBox->ShowModal();
}

TImage* TForm1::CardImage(int position) const
{
    const std::array<TImage*, 5> images{Image1, Image2, Image3, Image4, Image5};
    return images.at(static_cast<std::size_t>(position - 1));
}

TPanel* TForm1::MarkPanel(int position) const
{
    const std::array<TPanel*, 5> panels{HC1, HC2, HC3, HC4, HC5};
    return panels.at(static_cast<std::size_t>(position - 1));
}

void TForm1::SetScoreText(const std::string& text)
{
    Label20->SetCaption(QString::fromStdString(text));
}

void TForm1::SetPayoutText(int row, const std::string& text)
{
    const std::array<TLabel*, PayRowCount> payouts{Label10, Label11, Label12, Label13, Label14,
                                                   Label15, Label16, Label17, Label18};
    payouts.at(static_cast<std::size_t>(row))->SetCaption(QString::fromStdString(text));
}

void TForm1::SetResultText(const std::string& text)
{
    Label19->SetCaption(QString::fromStdString(text));
}

void TForm1::SetResultVisible(bool visible)
{
    Label19->SetVisible(visible);
}

void TForm1::LoadCardPicture(int position, const std::string& fileName)
{
    CardImage(position)->LoadFromFile(fileName);
}

void TForm1::SetMarkCaption(int position, const std::string& caption)
{
    MarkPanel(position)->SetCaption(QString::fromStdString(caption));
}

std::string TForm1::MarkCaption(int position) const
{
    return MarkPanel(position)->Caption().toStdString();
}

void TForm1::SetMarkFontColor(int position, TColor color)
{
    MarkPanel(position)->SetFontColor(color);
}

void TForm1::SetMarkColor(int position, TColor color)
{
    MarkPanel(position)->SetColor(color);
}

void TForm1::LoadMainButtonPicture(const std::string& fileName)
{
    Image6->LoadFromFile(fileName);
}
