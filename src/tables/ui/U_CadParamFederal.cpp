/*
 * Builds and runs the parameter window shared by the federal contributions, with the differences
 * read from a TJanelaParamFederal. The constructor lays out the record edits and three tabs, each
 * holding a child frame. ParametrizarListaObjetosFilhos later connects those frames to the child
 * lists of the current TParamFederal. Including and saving follow the base, then keep the
 * contributor closed to typing.
 */
#include "U_CadParamFederal.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_ParamFederal.h"

TF_CadParamFederal::TF_CadParamFederal(QWidget* parent, const TJanelaParamFederal& Janela)
    : TF_CadTabelaCodigo(parent), FJanela(Janela) {
    // Drops the first letter of the class name: TF_CadParamCSLL gives the object name
    // F_CadParamCSLL.
    setObjectName(QString(Janela.Nome).mid(1));
    E_Contribuinte = NovoEdit(QStringLiteral("E_Contribuinte"), QStringLiteral("COD_FCONTRIBUINTE"),
                              QStringLiteral("&Contribuinte"));
    E_Contribuinte->setEnabled(false);
    E_Dta_Vigencia = NovaData(QStringLiteral("E_Dta_Vigencia"), QStringLiteral("DTA_VIGENCIA"),
                              QStringLiteral("&Vigência"));
    E_Aliquota = NovoEdit(Janela.EditAliquota, Janela.CampoAliquota, Janela.RotuloAliquota);
    E_Base = NovoEdit(Janela.EditBase, Janela.CampoBase, Janela.RotuloBase);

    // Must exist before the NovaAba calls, which use it as the parent of each page.
    RzPageControl1 = new QTabWidget(P_Dados());
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    LayoutDados()->addRow(RzPageControl1);
    FB_Devolucao =
        NovaAba(TB_Devolucao, QStringLiteral("TB_Devolucao"), QStringLiteral("Devolução"),
                QStringLiteral("FB_Devolucao"), QStringLiteral("Cadastro de CFOP de Devolução"));
    FB_Venda = NovaAba(TB_Venda, QStringLiteral("TB_Venda"), QStringLiteral("Venda"),
                       QStringLiteral("FB_Venda"), QStringLiteral("Cadastro de CFOP de Venda"));
    FB_servico = NovaAba(TB_servico, QStringLiteral("TB_servico"), QStringLiteral("Serviços"),
                         QStringLiteral("FB_servico"), Janela.TituloServico);
    RzPageControl1->setCurrentWidget(TB_Devolucao);

    const TFamiliaParamFederal& f = *Janela.Familia;
    FColunasLista = {QStringLiteral("cod_fcontribuinte"), QStringLiteral("dta_vigencia"),
                     f.CampoAliquota, f.CampoBase};
    // The date takes the base's code role, as the contributor is filled in by the program and
    // cannot be typed.
    FEditCodigo = E_Dta_Vigencia;
    FEditDescricao = E_Aliquota;
}

// Returns the frame and hands the page back through Aba. Qt parents own both, so neither is
// deleted here.
TF_FrameBase* TF_CadParamFederal::NovaAba(QWidget*& Aba, const QString& NomeAba,
                                          const QString& TextoAba, const QString& NomeFrame,
                                          const QString& TituloFrame) {
    Aba = new QWidget(RzPageControl1);
    Aba->setObjectName(NomeAba);
    auto* layout = new QVBoxLayout(Aba);
    auto* frame = new TF_FrameBase(Aba);
    frame->setObjectName(NomeFrame);
    frame->L_TituloFilho()->setText(TituloFrame);
    layout->addWidget(frame);
    RzPageControl1->addTab(Aba, TextoAba);
    return frame;
}

void TF_CadParamFederal::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(FJanela.Familia->Classe, FJanela.Titulo, FJanela.Ajuda,
                     QStringLiteral("dta_vigencia"));
}

void TF_CadParamFederal::ParametrizarListaObjetosFilhos() {
    auto* parametro = qobject_cast<TParamFederal*>(ObjetoNegocioFormulario());
    // Without a business object of this family there are no lists to show, so the frames stay
    // untouched.
    if (parametro == nullptr)
        return;
    TF_FrameBase* const frames[kNumListasParamFederal] = {FB_Devolucao, FB_Venda, FB_servico};
    for (int i = 0; i < kNumListasParamFederal; ++i)
        parametro->Lista(TTipoListaParamFederal(i))->LerFilhos();
    // One index ties together the frame, the list, its description and its editor class. For i = 1
    // that is FB_Venda with Editores[1], which is TF_CadParamCSLLVenda in the CSLL window;
    // reordering any of them would open the wrong editor.
    for (int i = 0; i < kNumListasParamFederal; ++i) {
        const TListaParamFederal& lista = parametro->Familia().Listas[i];
        TF_FrameBase* frame = frames[i];
        frame->SetObjetoNegocioPai(parametro);
        frame->SetListaFilhos(parametro->Lista(TTipoListaParamFederal(i)));
        frame->SetClasseObjetoFilho(lista.Classe);
        frame->SetClasseFormularioFilho(FJanela.Editores[i]);
        frame->AtualizarFrame();
        // Follows AtualizarFrame so that the titles and widths are applied to the refreshed grid.
        FormatarGrade(frame, lista.CampoCodigo);
    }
}

// Sets titles on the data set's fields and widths on the grid's columns. Fields that are absent
// are skipped, and a width of 0 leaves the column as it is: COD_FCONTRIBUINTE becomes 166 wide,
// while DTA_VIGENCIA only gets its title.
void TF_CadParamFederal::FormatarGrade(TF_FrameBase* Frame, const QString& CampoCodigo) {
    TClientDataSet* ds = Frame->ListaFilhos()->DataSetControle();
    const struct {
        QString Campo;
        QString Titulo;
        int Largura;
    } colunas[] = {
        {QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"), QStringLiteral("  "), 51},
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte"), 166},
        {QStringLiteral("DTA_VIGENCIA"), QStringLiteral("Vigência"), 0},
        {CampoCodigo, QStringLiteral("CFOP"), 0},
    };
    for (const auto& c : colunas)
        if (TField* f = ds->FindField(c.Campo))
            f->SetDisplayLabel(c.Titulo);
    TDBGridVorstal* grade = Frame->DBG_Filho();
    // The model is tested in the loop condition, so a grid without one has no columns to visit.
    for (int i = 0; grade->model() != nullptr && i < grade->model()->columnCount(); ++i) {
        const TField* f = grade->CampoDaColuna(i);
        for (const auto& c : colunas)
            if (f != nullptr && c.Largura > 0 && CampoExiste(f, c.Campo))
                grade->setColumnWidth(i, c.Largura);
    }
}

void TF_CadParamFederal::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    E_Contribuinte->setEnabled(false);
    // The contributor comes from the login data, or is left empty when there is no data module. It
    // is written after the base has started the new record, so that the value lands in that
    // record.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    E_Dta_Vigencia->setFocus();
}

void TF_CadParamFederal::BB_GravarClick() {
    TF_CadTabelaCodigo::BB_GravarClick();
    // Closed again in case the base's save has enabled the edits.
    E_Contribuinte->setEnabled(false);
}
