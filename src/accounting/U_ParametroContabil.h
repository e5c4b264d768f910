#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ListaFilhos.h"

// The accounting parameters of a taxpayer for one accounting year (tab_parametro_contabil, keyed
// by taxpayer and year): which accounts are debited and credited, with which entry text, when
// the fiscal movement becomes accounting entries. Its four child lists (per CFOP, per service
// type, the fiscal result and per participant) are written and deleted with it, in the header's
// transaction.
class TParametroContabil : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_exercicio MEMBER cod_exercicio)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(QString des_descricao MEMBER des_descricao)
    Q_PROPERTY(TDateTime dta_cadastro MEMBER dta_cadastro)
    Q_PROPERTY(TListaFilhos* ListaCFOP READ ListaCFOP)
    Q_PROPERTY(TListaFilhos* ListaServico READ ListaServico)
    Q_PROPERTY(TListaFilhos* ResultadoFiscal READ ResultadoFiscal)
    Q_PROPERTY(TListaFilhos* ListaParticipante READ ListaParticipante)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)

  public:
    Q_INVOKABLE explicit TParametroContabil(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~TParametroContabil() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_parametro_contabil"); }
    // The participant, CFOP, service and fiscal-result lists, made with the object.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // Every header of the object's taxpayer within its tenant.
    QString SQLListaCadastro() override;
    // Taxpayer, year, validity date and description of the current row.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // After the header's insert or update, the CFOP, service, fiscal-result and participant
    // rows are written; before its delete, the participant, CFOP, service and fiscal-result rows
    // are deleted (read first when the lists hold none).
    void ProcessarFilhos() override;
    // On inclusion and alteration: taxpayer, validity date and description, in this order.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // The taxpayer's latest accounting year not after Ano; 0 when none.
    qint64 PegarUltimoExercicioContabil(const QString& Contribuinte, qint64 Ano);

    TListaFilhos* ListaCFOP() const { return fListaCFOP; }
    TListaFilhos* ListaServico() const { return fListaServico; }
    TListaFilhos* ResultadoFiscal() const { return fResultadoFiscal; }
    TListaFilhos* ListaParticipante() const { return fListaParticipante; }

    QString cod_fcontribuinte;
    qint64 cod_exercicio = 0;
    TDateTime dta_vigencia;
    QString des_descricao;
    TDateTime dta_cadastro;
    // The participant the parameter window was opened for.
    QString cod_fparticipante;

  private:
    TListaFilhos* fListaCFOP = nullptr;
    TListaFilhos* fListaServico = nullptr;
    TListaFilhos* fResultadoFiscal = nullptr;
    TListaFilhos* fListaParticipante = nullptr;
};
