#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "U_ClasseBasica.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Relatorio.h"

class TClientDataSet;
class TConexaoServidor;
class TRelDadosContribuinte;
struct QMetaObject;

// The parameters a list report prints: the number of its first sheet and the date of issue.
struct TParamRel {
    int NUM_FOLHA = 1;
    QDate DTA_EMISSAO;
};

// What sets one list report's view apart from the others.
struct TDefinicaoRelView {
    QString Nome;                           // the report name: "CFOP"
    const QMetaObject* ClasseDados;         // the report data class (U_RelCFOP::TCFOP)
    QList<TFormatoExportacao> Exportacoes;  // the export filters it offers
    QStringList CamposOcultos;              // list columns it never prints
};

// The view of a list report ("TF_RelView" + the report name): the report component RPT with its
// two datasets, RDS_<name> (the register window's list) and RDS_DadosContribuinte (the header
// row in CDS_DadosContribuinte), the export filters and the report data class FObjetoNegocio.
// One generic view serves every list report, configured by the report's name. It is never shown
// and needs no widgets: the preview lives in the user interface.
class TF_RelView : public TClasseBasica {
    Q_OBJECT
  public:
    // The view registered under `nome`: the report name ("CFOP") or the view's name
    // ("TF_RelViewCFOP"), either case. FObjetoNegocio gets the connection (it may be null when
    // the header is filled by other means). Raises EVorstalError for an unknown name.
    static std::unique_ptr<TF_RelView> Criar(const QString& nome, TConexaoServidor* conexao,
                                             QObject* parent = nullptr);
    // The registered views' names ("TF_RelViewCFOP" ...) and report names ("CFOP" ...).
    static QStringList NomesRegistrados();
    static QStringList Relatorios();
    // nullptr for an unknown name.
    static const TDefinicaoRelView* Definicao(const QString& nome);
    // Registers a list report of a later area, usually from the area's window registration:
    // its name ("Contribuinte": template Rel_Contribuinte.fr3, dataset RDS_Contribuinte), its
    // data class (a TRelDadosContribuinte subclass with a Q_INVOKABLE (connection, parent)
    // constructor), the export filters it offers (ExportacaoRelatorio::Todos() for all) and the
    // list columns it never prints. Registering a name again replaces its definition; the
    // reports built in here keep theirs. Call it from the user-interface thread, before the
    // report is first printed.
    static void Registrar(const QString& nome, const QMetaObject* classeDados,
                          const QList<TFormatoExportacao>& exportacoes,
                          const QStringList& camposOcultos = QStringList());

    ~TF_RelView() override;

    QString NomeRelatorio() const { return definicao_.Nome; }
    QString NomeClasse() const { return QStringLiteral("TF_RelView") + definicao_.Nome; }
    // "Rel_CFOP.fr3"
    QString NomeModelo() const {
        return QStringLiteral("Rel_") + definicao_.Nome + QStringLiteral(".fr3");
    }
    // "RDS_CFOP"
    QString NomeDataSet() const { return QStringLiteral("RDS_") + definicao_.Nome; }
    QList<TFormatoExportacao> Exportacoes() const { return definicao_.Exportacoes; }
    bool OfereceExportacao(TFormatoExportacao formato) const {
        return definicao_.Exportacoes.contains(formato);
    }

    TRelatorio& RPT() { return *rpt_; }
    TClientDataSet& CDS_DadosContribuinte() { return *cdsDadosContribuinte_; }
    TRelDadosContribuinte* FObjetoNegocio() const { return objetoNegocio_.get(); }

    // The name NOM_USUARIO prints: the logged user's name when the view is created.
    QString NomeUsuario;
    // What NUM_FOLHA and DTA_EMISSAO print (set by whoever prints the list).
    TParamRel ParamRelatorio;

    // Loads the header row of the taxpayer's head office (the establishment whose code is the
    // taxpayer's) and prints its establishment code through the CNPJ mask.
    void CarregarDadosContribuinte(const QString& CodContribuinte);
    // Sets the CNPJ edit mask on COD_FESTABELECIMENTO of the header dataset, when it has it.
    void AplicarMascaraCabecalho();
    // Binds RDS_DadosContribuinte and RDS_<name> (to the list as it stands: filtered, sorted).
    void VincularDados(const TClientDataSet* CDS_Dados);
    // The executable's folder + "Relatorios/Brisena/" + the template's name.
    QString CaminhoModelo() const;
    // Reads the template anew. When the file is missing it writes one forced alert line naming
    // the path in the day log and returns false (nothing is shown to the user); a malformed file
    // raises EVorstalError.
    bool CarregarModelo();
    // Lays the report out (the template must be loaded).
    TRelatorioPreparado Preparar() const;
    // Exports through one of the view's filters; a filter the view does not offer raises
    // EVorstalError.
    QStringList Exportar(const TRelatorioPreparado& relatorio, TFormatoExportacao formato,
                         const QString& arquivo,
                         const TOpcoesExportacao& opcoes = TOpcoesExportacao()) const;

    // The report's get-value handler: NOM_USUARIO is the user's name, NUM_FOLHA and DTA_EMISSAO
    // come from ParamRelatorio; every other name is left unanswered.
    void RPT_GetValue(const QString& VarName, QVariant& Value) const;

  private:
    TF_RelView(const TDefinicaoRelView& definicao, TConexaoServidor* conexao, QObject* parent);

    TDefinicaoRelView definicao_;
    std::unique_ptr<TRelatorio> rpt_;
    std::unique_ptr<TClientDataSet> cdsDadosContribuinte_;
    std::unique_ptr<TRelDadosContribuinte> objetoNegocio_;
};
