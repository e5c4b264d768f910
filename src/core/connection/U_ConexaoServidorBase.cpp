/*
 * Writes log lines for a connection through a TLog built afresh for each call and stamped with the
 * application's version.
 */
#include "U_ConexaoServidorBase.h"

#include "U_Aplicacao.h"

TConexaoServidorBase::TConexaoServidorBase(QObject* AOwner) : QObject(AOwner) {}

TConexaoServidorBase::~TConexaoServidorBase() = default;

QString TConexaoServidorBase::GetOwnerDB() {
    return QString();
}

void TConexaoServidorBase::GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar) {
    // Virtual call: a subclass that overrides only the four-argument form receives these lines
    // too.
    GravarLog(Tipolog, Mensagem, Forcar, QString());
}

void TConexaoServidorBase::GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                                     const QString& NomeArquivo) {
    TLog log(NomeArquivo, QString());
    log.Versao = Aplicacao::Versao();
    log.GravarLog(Tipolog, Mensagem, Forcar, true);
}
