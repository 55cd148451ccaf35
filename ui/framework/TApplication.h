#pragma once
// The application object: the one Qt application of the process, the title that error message
// boxes carry, the forms it creates and owns, the main form and the event loop.
//
//   TApplication(argc, argv)  makes the Qt application. When no window system can be reached it
//                             says so on stderr and ends the process with exit code 1, instead of
//                             Qt's abort.
//                             The program's icon comes from the resources
//                             :/icons/tarvello-<size>.png, each size of Build::IconSizes that
//                             the program carries; it is set when
//                             Run has shown the main form, or before an error is shown.
//   Initialize()              the hook for start-up work registered with the application; there
//                             is none, so it does nothing visible.
//   Title / SetTitle          the caption of the default error display's message boxes.
//   CreateForm(pointer)       constructs a form of the pointer's class, owned by the application,
//                             and stores it in the pointer; if the constructor throws, the pointer
//                             stays null and the exception passes on. The first form created
//                             becomes the main form. Forms are hidden after creation.
//   Run()                     shows the main form and runs the event loop until the main form is
//                             closed (or Terminate is called).
//   ShowException(error)      the default error display: a modal message box captioned with the
//                             title, the message (with the "." rule), an error icon and OK.
//   Terminate()               ends Run; a modal form open meanwhile ends with mrCancel.
//
// The forms are destroyed with the application object, last created first; the pointers that
// CreateForm filled are set back to null then, so they must outlive the application object (the
// program's are globals).

#include "Exception.h"
#include "TForm.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QApplication;

class TApplication : public QObject {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    QString Title() const;
    void SetTitle(const QString& title);

    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        static_assert(std::is_base_of_v<TForm, TFormClass>, "CreateForm makes forms");
        reference = nullptr;
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        Adopt(std::move(form), [&reference] { reference = nullptr; });
    }

    TForm* MainForm() const { return mainForm_; }

    void Run();
    void Terminate();
    void ShowException(const Exception& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    void SetProgramIcon();

    std::unique_ptr<QApplication> qt_;
    std::vector<OwnedForm> forms_;
    TForm* mainForm_ = nullptr;
    bool iconSet_ = false;
};

// The program's application object, set while one exists.
extern TApplication* Application;
