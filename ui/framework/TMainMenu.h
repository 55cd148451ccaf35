#pragma once
// The menu bar of a form: its entries in order. A form shows it once the form's Menu is set.

#include <QObject>
#include <vector>

class QMenu;
class QMenuBar;
class TForm;
class TMenuItem;

class TMainMenu : public QObject {
    Q_OBJECT

public:
    explicit TMainMenu(TForm* owner);
    ~TMainMenu() override;

    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    QMenuBar* MenuBar() const { return bar_; }

private:
    void Rebuild();

    TForm* form_;
    QMenuBar* bar_;
    std::vector<TMenuItem*> items_;
    std::vector<QMenu*> menus_;
};
