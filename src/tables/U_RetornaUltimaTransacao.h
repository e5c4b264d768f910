#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "U_ClasseBasicaConexao.h"
#include "U_InstrucaoMontada.h"
#include "U_TiposBasicos.h"

class TClientDataSet;

// The earlier movements of one item, so that a new entry can be pre-filled with the taxation
// used before: the caller sets the search keys and asks for one of the statements (earlier
// fiscal-document items, the same without participant, earlier other-document items, earlier
// complementary information, the most recent ICMS adjustment). Nothing is written.
//
// Every key value enters the statements quoted, quotes doubled; a value compared with a numeric
// column (CFOP, activity type) that is not a whole number is compared as null and finds nothing.
// The document windows run from dta_mov_atual - num_dias_base_consulta to dta_mov_atual, both
// ends included, newest first.
class TRetornaUltimaTransacao : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(TDateTime dta_mov_atual MEMBER dta_mov_atual)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(qint64 num_registros_retornados MEMBER num_registros_retornados)
    Q_PROPERTY(qint64 num_dias_base_consulta MEMBER num_dias_base_consulta)
    Q_PROPERTY(QString cfop MEMBER cfop)
    Q_PROPERTY(QString csticms MEMBER csticms)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_ajuste_icms MEMBER cod_ajuste_icms)
    Q_PROPERTY(bool ExisteResultado READ ExisteResultado)

  public:
    Q_INVOKABLE explicit TRetornaUltimaTransacao(TConexaoServidor* ConexaoServidor,
                                                 QObject* parent = nullptr);
    ~TRetornaUltimaTransacao() override;

    // Opens SQLUltimosMovimentos into DataSetControle, at most num_registros_retornados rows
    // (0: all).
    void ListarUltimosMovimentos();

    // Earlier fiscal-document items of the taxpayer, establishment, participant, kind, product,
    // activity type and entry-side CFOP and ICMS CST, with the document's date, model,
    // situation, series and sub-series. The documents are walked newest first and each is
    // asked for the item, so a row limit stops at the first documents that hold it.
    QString SQLUltimosMovimentos() const;
    // The newest row of SQLUltimosMovimentos for each of several items at once, led by the
    // column NUM_CHAVE (the item's position in Chaves); an item without an earlier movement
    // has no row. Each item is looked up as SQLUltimosMovimentos looks up one. Colunas, when
    // given, are the only columns returned after NUM_CHAVE (every one must be a column of the
    // statement): a caller that reads a few spares the server writing out a hundred.
    struct TChaveItem {
        QString cod_fproduto;
        QString cfop;
        QString csticms;
    };
    QString SQLUltimoMovimentoItens(const QList<TChaveItem>& Chaves,
                                    const QStringList& Colunas = QStringList()) const;
    // The same query with its values apart (its Literal is SQLUltimoMovimentoItens).
    TInstrucaoParametrizada InstrucaoUltimoMovimentoItens(
        const QList<TChaveItem>& Chaves, const QStringList& Colunas = QStringList()) const;
    // The same with the document code first, without participant, CFOP and CST.
    QString SQLUltimosMovimentosSemParticipante() const;
    // Earlier other-document items (kind compared with flg_docto_ex), by the item's entry-side
    // CFOP and ICMS CST, with the same columns.
    QString SQLUltimosMovimentosEX() const;
    // The complementary information of the documents of the taxpayer, establishment,
    // participant and kind, by document; callers take the last row. No date window.
    QString SQLUltimosMovimentosInfComplementar() const;
    // The ICMS adjustment of a fiscal document inserted last for the taxpayer, establishment,
    // participant, source system, adjustment code, product, activity type and kind.
    QString SQLUltimosAjustesICMS() const;

    TClientDataSet* DataSetControle() const { return FDataSetControle; }
    // DataSetControle is open and holds a row.
    bool ExisteResultado() const;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    TDateTime dta_mov_atual;
    QString cod_fproduto;
    QString cod_ftipo_ativ_item;
    qint64 num_registros_retornados = 0;
    qint64 num_dias_base_consulta = 0;
    QString cfop;
    QString csticms;
    QString cod_fsistema;
    QString cod_ajuste_icms;

  private:
    // SQLUltimosMovimentos appended to Instrucao, over this object's product, CFOP and CST or
    // (PorChaves) over the columns of the keys row "k"; of the item only ColunasItem (all when
    // empty), which spares the server planning and carrying a hundred columns nobody reads.
    void UltimosMovimentos(TInstrucaoMontada& Instrucao, bool PorChaves,
                           const QStringList& ColunasItem) const;
    // The item's product, activity type, entry-side CFOP and CST compared on the columns of
    // Alias, each condition led by " and" but the first.
    void CondicaoChaveItem(TInstrucaoMontada& Instrucao, const QString& Alias,
                           bool PorChaves) const;
    // "between <start> and <end>" over dta_mov_atual.
    QString Janela() const;
    void Janela(TInstrucaoMontada& Instrucao) const;
    // " inner join Tabela Alias on (Alias.c = Outro.c and ...)" over the columns.
    static QString Juncao(const QString& Tabela, const QString& Alias, const QString& Outro,
                          const QStringList& Colunas);

    TClientDataSet* FDataSetControle = nullptr;
};
