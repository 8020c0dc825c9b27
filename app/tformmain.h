#pragma once

#include <QHash>
#include <QMainWindow>

#include <QPointer>
#include <memory>

#include "core/formshownonce.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTimer;
class DatabaseLock;

// The main window: an MDI frame with the main menu, the navigation panel and the status bar. It checks and opens
// the database when shown (holding its lock against a second copy of the program), runs the login a second
// later, takes no command before a login has succeeded, and copies the checked database into the backup folder at
// exit.
class TFormmain : public FormShownOnce<QMainWindow>
{
    Q_OBJECT
public:
    explicit TFormmain(QWidget *parent = nullptr);
    ~TFormmain() override;

    void FormShow() override;
    void Timer1Timer();
    void FormClose();

    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The operator of a login attempt, with today's date, in the status bar, and its rights on the menu: with
    // rights, only the granted items are enabled (the help menu is not subject to rights); without, every item is.
    void showOperator(const QString &code, const QStringList &granted);
    // The open screen of a class (its form variable), or nullptr.
    QWidget *openedScreen(const QString &className) const;

    // Menu items.
    void N2Click();
    void s_zggxClick();
    void s_sgkgxClick();
    void s_ryszClick();
    void N15Click();
    void s_dysjClick();
    void N17Click();
    void N12Click();
    void N16Click();
    void s_zgjjlrClick();
    void N21Click();
    void N5Click();
    void N6Click();
    void N8Click();
    void N14Click();
    void N19Click();
    void s_gzkkClick();
    void s_jblrClick();
    void s_gzbbClick();
    void s_czyClick();
    void s_czysqglClick();
    void s_sjbfClick();
    void s_cshClick();
    void N9Click();
    void N4Click();
    void ifmessageboxhandlembiconquestionormbyesnoidyesthen1Click();

    // Navigation buttons.
    void spSkinButton15Click();
    void spSkinButton11Click();
    void spSkinButton13Click();
    void spSkinButton1Click();
    void spSkinButton5Click();
    void spSkinButton6Click();
    void spSkinButton4Click();
    void spSkinButton7Click();
    void spSkinButton8Click();
    void spSkinButton3Click();
    void spSkinButton2Click();
    void spSkinButton10Click();
    void spSkinButton9Click();
    void spSkinButton12Click();
    void spSkinButton16Click();
    void spSkinButton14Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    QWidget *buildNavigationPanel();
    void buildStatusBar();
    void takeCommands(bool take);
    // Launchers: the gate (a menu item's name, or empty), then CloseOtherForms where asked, then the screen.
    void openChild(const QString &className, bool closeOthers = true);
    int openModal(const QString &className, bool closeOthers);
    bool gateAllows(const QString &gate) const;
    void openGatedChild(const QString &gate, const QString &className);
    void copyDatabaseToBackup() const;
    void startWork();
    QString openDatabaseForWork();
    // Until the window, just shown, is drawn on the screen.
    void waitUntilOnScreen();

    QMdiArea *m_mdiArea;
    QWidget *m_navigation;
    QLabel *m_operatorPanel = nullptr;
    QLabel *m_datePanel = nullptr;
    QTimer *Timer1;
    QHash<QString, QPointer<QMdiSubWindow>> m_forms;
    std::unique_ptr<DatabaseLock> m_lock;
    bool m_closed = false;
};
