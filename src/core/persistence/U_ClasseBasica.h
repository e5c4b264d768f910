#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "U_Log.h"

// Root of the system's own classes: every descendant writes daily log lines
// (each call opens, appends to and closes the log file) and may send the
// alert e-mail.
class TClasseBasica : public QObject {
    Q_OBJECT
  public:
    explicit TClasseBasica(QObject* parent = nullptr);
    ~TClasseBasica() override;

    // Error line, forced, with the time indicator, in the day's default file.
    virtual void GravarLog(const QString& Mensagem);
    // Line of the given level, with the time indicator, in the day's default file.
    virtual void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar);
    // Line of the given level, with the time indicator, in file NomeArquivo of
    // folder Path (the default file and the day's folder when empty).
    virtual void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                           const QString& NomeArquivo, const QString& Path);
    // Line of the given level in file NomeArquivo of the day's folder, with the
    // time indicator only when EscreveIndicadorHora is true.
    virtual void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                           bool EscreveIndicadorHora, const QString& NomeArquivo);
    // A file name given as a literal would otherwise pick the overload above
    // (a pointer converts to bool before it converts to QString).
    void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar, const char* NomeArquivo,
                   const QString& Path) {
        GravarLog(Tipolog, Mensagem, Forcar, QString::fromUtf8(NomeArquivo), Path);
    }

    // Sends the alert mail: one message of highest priority to each entry of
    // EmailsDestinatarios (separated by ";") that holds an "@", through the
    // server of the INI's EMAILALERTA section (STARTTLS, port 587). Failures
    // raise EVorstalError; messages already sent stay sent.
    virtual void EnviarEmail(const QString& Assunto, const QString& EmailsDestinatarios,
                             const QStringList& CorpoEmail);
};
