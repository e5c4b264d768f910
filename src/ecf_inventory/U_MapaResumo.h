#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_TiposBasicos.h"

class TClientDataSet;
class TConexaoServidor;
class TMRCAB;

// Emergency daily summary maps: builds the maps (TMRCAB with their rate lines) of the CF-e SAT
// units (ECF units of model "59") from their coupon items, day by day, chaining the grand
// totals and the Z counter from each unit's previous map. Each day's maps are written in one
// transaction: a day that fails keeps none of its new maps and the days before it stay.
//
// Every coupon read is confined to the taxpayer and, when set, to the tenant (Licenca).
class TMapaResumo : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString Contribuinte MEMBER Contribuinte)
    Q_PROPERTY(QString Estabelecimento MEMBER Estabelecimento)
    Q_PROPERTY(QDate DataInicial MEMBER DataInicial)
    Q_PROPERTY(QDate DataFinal MEMBER DataFinal)
    Q_PROPERTY(QString Licenca MEMBER Licenca)

  public:
    // The values taken from a unit's previous map.
    struct TCamposMRAnterior {
        Currency VlrGTFinal;
        qint64 ProximoCRZ = 1;
    };
    // The first and the last coupon number of a day.
    struct TCupomVendas {
        qint64 Inicial = 0;
        qint64 Final = 0;
    };

    Q_INVOKABLE explicit TMapaResumo(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TMapaResumo() override;

    // Generates and inserts the maps of the period (the unit ECF only when ECF > 0; every
    // establishment when Estabelecimento is blank). Returns true; a day that fails raises
    // EVorstalError naming the day and the taxation flag of the map, after its transaction is
    // undone.
    bool GravarMapaResumoNovo(const QString& Contribuinte, const QString& Estabelecimento,
                              const QDate& DataInicial, const QDate& DataFinal, qint64 ECF);
    // The same, each day's existing maps of the unit being deleted first in that day's
    // transaction: a day that fails keeps its old maps.
    bool RegerarMapaResumo(const QString& Contribuinte, const QString& Estabelecimento,
                           const QDate& DataInicial, const QDate& DataFinal, qint64 ECF);
    // Deletes the maps (and their rate lines) of the unit ECF (every unit when ECF is 0) in the
    // period, for one establishment or a comma-separated list of them. Inside the caller's
    // transaction when one is open, otherwise in a transaction of its own. A failure is logged and
    // raises EVorstalError "Erro ao excluir mapa resumo.".
    void ApagarMapa(const QString& Contribuinte, const QString& Estabelecimento,
                    const QDate& DataInicial, const QDate& DataFinal, qint64 ECF);
    // The search parameters, in order; each failure raises EVorstalDBAlert.
    void EfetuarValidacaoPesquisa(const QString& Estabelecimento, const QString& ECF,
                                  const QString& DiaInicial, const QString& DiaFinal,
                                  const QString& Mes, const QString& Ano);
    // One row per day and taxation flag of the unit's coupon items without a CF-e key: the mark
    // SELECIONA, taxpayer, establishment, DATA, NUM_ECF, the items' total VLR_TOT_LIQ and the
    // liquid value of that day's maps VLR_TOT_MAPA (0 without a map).
    QString RetornaSQLMapaEmergencial(const QString& Contribuinte, const QString& Estabelecimento,
                                      const QDate& DataInicial, const QDate& DataFinal, qint64 ECF);
    // The distinct establishments with coupon items of in-service model-59 units in the
    // period, comma-separated (the list form ApagarMapa accepts).
    QString RetornaEstabelecimentos(const QString& Contribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal);

    // The query texts: the map rows of the period (one per day, unit and taxation flag), the
    // rate lines of one unit and day, and the coupon items both read ("CAB" or "DET", the
    // latter confined to the establishment).
    QString MontarSQLCabecalho(const QString& Contribuinte, const QString& Estabelecimento,
                               const QDate& DataInicial, const QDate& DataFinal, qint64 ECF);
    QString MontarSQLDetalhe(const QString& Contribuinte, const QString& Estabelecimento,
                             qint64 NUM_ECF, const QDate& DataInicial, const QDate& DataFinal);
    QString MontarSQLViewVendas(const QString& Contribuinte, const QString& Estabelecimento,
                                const QDate& DataInicial, const QDate& DataFinal,
                                const QString& sTipo);

    // The look-ups for one map.
    TCamposMRAnterior RetornaCamposMRAnterior(const QString& Contribuinte,
                                              const QString& Estabelecimento, qint64 NUM_ECF);
    TCupomVendas RetornaCupomVendas(const QString& Contribuinte, const QString& Estabelecimento,
                                    qint64 NUM_ECF, const QDate& Data);
    // The number of coupons of the unit and day with a cancelled value.
    qint64 RetornaQtdeCancelados(const QString& Contribuinte, const QString& Estabelecimento,
                                 qint64 NUM_ECF, const QDate& Data);

    QString Contribuinte;
    QString Estabelecimento;
    QDate DataInicial;
    QDate DataFinal;
    // The logged tenant: the maps are stored under it and the coupon reads confined to it.
    QString Licenca;

  private:
    bool Gerar(const QString& Contribuinte, const QString& Estabelecimento,
               const QDate& DataInicial, const QDate& DataFinal, qint64 ECF, bool Substituir);
    // The map of the current header row with its rate lines, inserted with FMapa inside the
    // day's transaction.
    void GravarMapa(const QString& Contribuinte, TClientDataSet& Cabecalho);
    QString FiltroLicencaItens(const QString& Alias) const;

    TMRCAB* FMapa = nullptr;
};
