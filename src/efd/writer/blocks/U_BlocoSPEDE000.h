#pragma once

#include "U_BlocoSPEDEscrita.h"

class TLayoutBase;

// Block E of the EFD ICMS/IPI file: the ledgers the apuration stored for the period and the
// manual adjustments, complements and obligations behind them. It computes nothing: E110 and
// E520 are written with zeros when the ledger row is missing, and the IPI ledger (E500 to E530)
// only for an establishment whose activity is industrial or equivalent. Each record's 9900 line
// goes straight to Lista9900 when the record is done.
class TBlocoSPEDE000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDE000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarRegistroE001();
    void GerarRegistroE100();
    void GerarRegistroE110();
    // The period's manual adjustments no record of the file takes, named to the one who asked.
    void AnotarAjustesForaDoArquivo();
    void GerarRegistroE111();
    void GerarRegistroE112();
    void GerarRegistroE113();
    qint64 GerarRegistroE116();
    // An amount to pay without the obligations (E116, E250) the guide requires of it: named in
    // the request's closing message, with its period and amount.
    void AnotarObrigacaoAusente(const QString& Imposto, const Currency& Devido,
                                const QString& Registro);
    void GerarRegistroE200();
    // Adds the E250 lines written to TotalE250.
    void GerarRegistroE210(qint64& TotalE250);
    void GerarRegistroE220();
    void GerarRegistroE230();
    void GerarRegistroE240();
    qint64 GerarRegistroE250();
    void GerarRegistroE500();
    void GerarRegistroE510();
    void GerarRegistroE520();
    void GerarRegistroE530();
    void GerarRegistroE990();

    // Whether the establishment's activity is industrial or equivalent ("0"). An establishment
    // without the indicator is taken as not industrial, with an alert in the day's log.
    bool EstabelecimentoIndustrial();

  private:
    // Opens the record's query into the layout's rows; false when it gave none.
    bool Carregar(const QString& Sql, TLayoutBase& Layout);
    // Writes the rows of a record without children and adds its 9900 line when it wrote any.
    qint64 GravarRegistro(const QString& Registro, const QString& Sql, TLayoutBase& Layout);
    // The line of a record built from the layout's defaults and the values given.
    static QString LinhaFixa(TLayoutBase& Layout, const QList<QPair<QString, QString>>& Valores);
};
