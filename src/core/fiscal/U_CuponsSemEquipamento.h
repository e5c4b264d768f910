#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TConexaoServidor;

// The coupon rows (ECF coupons, CF-e, NFC-e from coupons) of a period that would count but that
// no registered equipment in use on their day covers (SituacaoCupomSQL::EquipamentoEmUso): the
// files cannot write them and the ledgers leave them out with the files, so the month's checks
// show them to the accountant, one warning per establishment, ECF and day, before the month is
// closed.
class TCuponsSemEquipamento {
  public:
    // The taxpayer's rows, of one establishment or (empty) of all of them; ComReducao and
    // ComCfeEcf as SituacaoCupomSQL::EquipamentoEmUso takes them.
    TCuponsSemEquipamento(const QString& CodContribuinte, const QString& CodEstabelecimento,
                          const QDate& DataInicial, const QDate& DataFinal, bool ComReducao,
                          bool ComCfeEcf = false);

    // Per establishment, ECF and day: cod_festabelecimento, num_ecf, dta_movto_ecf and the
    // value sold (vlr_item, net of the cancelled part), in that order.
    QString SQL(TConexaoServidor& Conexao) const;

    // "Cupons do ECF nº 3 em 05/03/2024 sem equipamento cadastrado em uso na data
    // (estabelecimento ..., valor 230,00)", or "... sem redução Z do dia ..." for a printer in
    // use, one a row of SQL.
    QStringList Avisos(TConexaoServidor& Conexao) const;

  private:
    QString FContribuinte;
    QString FEstabelecimento;
    QDate FInicio;
    QDate FFim;
    bool FComReducao;
    bool FComCfeEcf;
};
