#pragma once

// The modal child-row editor a frame opens, driven by a test: the action runs on the editor of
// class E once the opening step shows it, and the editor is closed when the action left it
// open; a watchdog closes any modal window left open, so a test never hangs. For the windows'
// tests; the window libraries provide the classes.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace EditorFilhoTeste {

// Whether the editor was seen.
template <class E>
bool NoEditor(const std::function<void(E*)>& Acao, const std::function<void()>& Abrir) {
    bool visto = false;
    QTimer sonda;
    sonda.setInterval(5);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        auto* ed = qobject_cast<E*>(QApplication::activeModalWidget());
        if (ed == nullptr || !ed->isVisible() || visto)
            return;
        visto = true;
        Acao(ed);
        // The test, not a user, leaves the editor: what the action typed goes without a question.
        if (ed->isVisible()) {
            if constexpr (requires { ed->Descartar(); })
                ed->Descartar();
            else
                ed->reject();
        }
    });
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->done(QDialog::Rejected);
    });
    sonda.start();
    vigia.start(10000);
    Abrir();
    return visto;
}

}  // namespace EditorFilhoTeste
