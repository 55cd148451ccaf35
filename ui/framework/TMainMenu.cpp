/*
 * Keeps a form's menu bar in step with its entries: a Changed signal from an entry discards the
 * bar's contents and builds them anew from items_. The drop-downs are made without a parent, so
 * menus_ owns them. The actions are remade too, so a pointer from Action() must not be kept across
 * a rebuild.
 */
#include "TMainMenu.h"

#include "TForm.h"
#include "TMenuItem.h"

#include <QMenu>
#include <QMenuBar>

TMainMenu::TMainMenu(TForm* owner) : QObject(owner), form_(owner), bar_(new QMenuBar(owner))
{
    bar_->hide();  // until the form takes it as its Menu
    // No native (global) menu bar: the bar belongs in the window, above the client area.
    bar_->setNativeMenuBar(false);
}

TMainMenu::~TMainMenu()
{
    for (QMenu* menu : menus_)
        delete menu;
}

void TMainMenu::Add(TMenuItem* item)
{
    items_.push_back(item);
    connect(item, &TMenuItem::Changed, this, &TMainMenu::Rebuild);
    Rebuild();
}

void TMainMenu::Rebuild()
{
    bar_->clear();
    for (QMenu* menu : menus_)
        delete menu;
    menus_.clear();

    auto bind = [](QAction* action, TMenuItem* item) {
        item->SetAction(action);
        QObject::connect(action, &QAction::triggered, item, [item] { item->Click(); });
    };
    for (TMenuItem* item : items_) {
        if (item->Count() == 0) {
            bind(bar_->addAction(item->Caption()), item);
            continue;
        }
        auto* menu = new QMenu(item->Caption());
        menus_.push_back(menu);
        // An entry with a drop-down gets its action but no click binding, so choosing it only
        // opens the list.
        item->SetAction(bar_->addMenu(menu));
        for (int i = 0; i < item->Count(); ++i)
            bind(menu->addAction(item->Items(i)->Caption()), item->Items(i));
    }
    if (form_ && form_->Menu() == this)
        form_->MenuChanged();
}
