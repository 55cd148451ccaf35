#pragma once
// One entry of a menu: a caption, a click handler and, for an entry of the menu bar, optionally
// the entries of its drop-down. An entry of the menu bar without entries of its own is a command
// that runs when it is clicked.

#include "EventDispatch.h"

#include <QObject>
#include <QString>
#include <vector>

class QAction;

class TMenuItem : public QObject {
    Q_OBJECT

public:
    explicit TMenuItem(QObject* owner);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    TNotifyEvent OnClick;
    // Raises OnClick as choosing the entry would.
    void Click();

    // The action that stands for this entry in the menu bar or its drop-down (null before the
    // menu is shown on a form).
    QAction* Action() const { return action_; }
    void SetAction(QAction* action) { action_ = action; }

signals:
    void Changed();

private:
    QString caption_;
    std::vector<TMenuItem*> items_;
    QAction* action_ = nullptr;
};
