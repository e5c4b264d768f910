#pragma once

#include <QString>
#include <QStringList>

// The alert mail: plain-text messages of highest priority sent through an
// SMTP server with STARTTLS on port 587, authenticated by user and password.
namespace EmailAlerta {

struct TServidorEmail {
    QString Servidor;  // host name of the SMTP server
    QString Usuario;   // the alert mailbox: login and sender
    QString Senha;
};

// The entries of EmailsDestinatarios (separated by ";", blanks around them
// removed) that hold an "@", in order; the others are skipped.
QStringList FiltrarDestinatarios(const QString& EmailsDestinatarios);

// Sends one message to each entry FiltrarDestinatarios keeps, over one
// connection. A failure raises EVorstalError naming the recipient, with the
// server's answer as detail; messages already sent stay sent.
void Enviar(const TServidorEmail& Servidor, const QString& Assunto,
            const QString& EmailsDestinatarios, const QStringList& CorpoEmail);

}  // namespace EmailAlerta
