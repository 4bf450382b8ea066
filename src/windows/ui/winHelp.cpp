/*
 * Builds the resizable Help window around one styled text area and keeps its place and size in the
 * application's settings. Instance and Existing share a guarded pointer that empties when the
 * window deletes itself on close. The constructor fills in the text, then Event_Open applies the
 * stored geometry. closeEvent stores the geometry through Event_Close before the window goes.
 */
#include "winHelp.h"

#include "App.h"
#include "MarkupText.h"
#include "WindowGeometry.h"
#include "StyledTextArea.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPointer>

namespace {

QPointer<winHelp> &instanceSlot()
{
    static QPointer<winHelp> window;
    return window;
}

} // namespace

winHelp *winHelp::Instance()
{
    QPointer<winHelp> &window = instanceSlot();
    if (!window)
        window = new winHelp;
    return window;
}

winHelp *winHelp::Existing()
{
    return instanceSlot();
}

QString winHelp::HelpText()
{
    return TextResource(QStringLiteral("Help.txt"));
}

winHelp::winHelp(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("winHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);

    HelpField = new StyledTextArea(this);
    HelpField->setObjectName(QStringLiteral("HelpField"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(12);
    HelpField->setFont(font);
    HelpField->setFocusPolicy(Qt::StrongFocus);
    // The border lies just outside the window's content area.
    HelpField->setGeometry(-1, -1, kDesignWidth + 2, kDesignHeight + 2);
    HelpField_Open();

    Event_Open();
}

winHelp::~winHelp() = default;

void winHelp::HelpField_Open()
{
    HelpField->SetStyled(MarkupText::StyleHelp(HelpText()));
}

void winHelp::Event_Open()
{
    // Without an application object the window keeps its design size and stores nothing on close.
    if (App *a = app())
        WindowGeometry::ApplyWindowSettings(a->Pref_WinHelp, this);
}

void winHelp::Event_Close()
{
    if (App *a = app())
        a->Pref_WinHelp = WindowGeometry::CreateWindowSettings(this);
}

void winHelp::closeEvent(QCloseEvent *event)
{
    Event_Close();
    QWidget::closeEvent(event);
}

void winHelp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Each resize keeps the area one pixel beyond every edge, as the constructor does, so its
    // frame stays out of view.
    HelpField->setGeometry(-1, -1, width() + 2, height() + 2);
}
