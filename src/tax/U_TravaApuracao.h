#pragma once

#include <QDate>
#include <QString>

class TConexaoServidor;

// The lock of one kind of computation of a month, between sessions: an advisory lock of the
// server keyed by the kind, what the computation covers and the month. The PIS/COFINS
// computation covers the taxpayer; the ICMS/IPI one an establishment of the taxpayer, so the
// branches of one taxpayer compute their month at once. A month another session holds is
// refused with a message naming the computation and the month.
//
// Travar takes it for the connection's transaction: it is held until that transaction ends, so
// that another session finds the month free only once what the run wrote can be seen (outside a
// transaction it only tells whether another session holds it). An object holds it for a run that
// commits as it goes: for the connection's transaction when one is open, else for the session
// until the object goes (a session that ends lets it go with it).
class TTravaApuracao {
  public:
    enum TApuracao { taPisCofins, taIcmsIpi };

    // `Estabelecimento` keys the ICMS/IPI lock; the PIS/COFINS lock ignores it.
    TTravaApuracao(TConexaoServidor& Conexao, TApuracao Apuracao, const QString& Contribuinte,
                   const QString& Estabelecimento, const QDate& Inicio);
    ~TTravaApuracao();
    TTravaApuracao(const TTravaApuracao&) = delete;
    TTravaApuracao& operator=(const TTravaApuracao&) = delete;

    static void Travar(TConexaoServidor& Conexao, TApuracao Apuracao, const QString& Contribuinte,
                       const QString& Estabelecimento, const QDate& Inicio);
    // "A apuração de ICMS/IPI de 02/2024 deste estabelecimento já está em andamento em outra
    // sessão. Aguarde o término e tente novamente." (PIS/COFINS: "deste contribuinte").
    static QString MensagemEmAndamento(TApuracao Apuracao, const QDate& Inicio);

  private:
    // The lock's two keys as the server's functions take them: "<kind>, hashtext('<taxpayer>|
    // <yyyyMM>')", with "|<establishment>" after the taxpayer for ICMS/IPI.
    static QString Chaves(TApuracao Apuracao, const QString& Contribuinte,
                          const QString& Estabelecimento, const QDate& Inicio);
    // Tries the lock through the function given (transaction's or session's); refuses when taken.
    static void Tentar(TConexaoServidor& Conexao, const QString& Funcao, TApuracao Apuracao,
                       const QString& Chaves, const QDate& Inicio);

    TConexaoServidor& conexao_;
    QString chaves_;
    bool daSessao_ = false;
};
