#include "U_CadPesquisaCriterio.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_Pesquisa.h"
#include "U_PesquisaCriterio.h"

namespace {

const QString kValor1 = QStringLiteral("des_conteudo_busca_1");
const QString kValor2 = QStringLiteral("des_conteudo_busca_2");

TDBComboBoxVorstal* Combo(const QString& nome, const QString& campo, TDataSource* fonte,
                          QWidget* pai) {
    auto* c = new TDBComboBoxVorstal(pai);
    c->setObjectName(nome);
    c->SetDataField(campo);
    c->SetDataSource(fonte);
    return c;
}

template <class T>
T* Editor(const QString& nome, QWidget* pai) {
    auto* e = new T(pai);
    e->setObjectName(nome);
    return e;
}

QWidget* Pagina(const QString& nome, QTabWidget* pc, const QString& titulo) {
    auto* p = new QWidget(pc);
    p->setObjectName(nome);
    pc->addTab(p, titulo);
    return p;
}

// A page with one value editor, or with two joined by "e".
void Dispor(QWidget* pagina, const QString& rotulo, QWidget* primeiro, QWidget* segundo) {
    auto* l = new QHBoxLayout(pagina);
    l->addWidget(new QLabel(rotulo, pagina));
    l->addWidget(primeiro, 1);
    if (segundo != nullptr) {
        l->addWidget(new QLabel(QStringLiteral("e"), pagina));
        l->addWidget(segundo, 1);
    }
}

void Vincular(TDBEditVorstal* editor, TDataSource* fonte, const QString& campo) {
    editor->SetDataField(campo);
    editor->SetDataSource(fonte);
}

void SetarCampo(TClientDataSet* ds, const QString& campo, const QString& valor) {
    if (TField* f = ds != nullptr ? ds->FindField(campo) : nullptr)
        f->SetAsString(valor);
}

}  // namespace

TF_CadPesquisaCriterio::TF_CadPesquisaCriterio(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadPesquisaCriterio"));
    MontarComponentes();
}

TF_CadPesquisaCriterio::~TF_CadPesquisaCriterio() {
    // The editors' links go before the value dataset they watch.
    for (TDBEditVorstal* e :
         {edtConteudo1_, edtConteudo2_, edtConteudo3_, static_cast<TDBEditVorstal*>(deConteudo1_),
          static_cast<TDBEditVorstal*>(deConteudo2_), static_cast<TDBEditVorstal*>(deConteudo3_)})
        e->SetDataSource(nullptr);
    dsCampoFormatado_->SetDataSet(nullptr);
}

void TF_CadPesquisaCriterio::MontarComponentes() {
    FDataSetConteudoCampos = new TClientDataSet(this);
    FDataSetConteudoCampos->setObjectName(QStringLiteral("FDataSetConteudoCampos"));
    dsCampoFormatado_ = new TDataSource(this);
    dsCampoFormatado_->setObjectName(QStringLiteral("DS_CampoFormatado"));
    dsCampoFormatado_->SetDataSet(FDataSetConteudoCampos);
    dsConjuncao_ = new TDataSource(this);
    dsConjuncao_->setObjectName(QStringLiteral("DS_Conjuncao"));
    dsCriterio_ = new TDataSource(this);
    dsCriterio_->setObjectName(QStringLiteral("DS_Criterio"));
    dsCampo_ = new TDataSource(this);
    dsCampo_->setObjectName(QStringLiteral("DS_Campo"));
    if (TPesquisa* p = Pesquisa()) {
        dsConjuncao_->SetDataSet(p->DataSetOperadorlogico());
        dsCriterio_->SetDataSet(p->DataSetOperadorRelacional());
        dsCampo_->SetDataSet(p->DatasetCampo());
    }

    auto* raiz = new QVBoxLayout(P_Dados());
    auto* l = new QFormLayout();
    raiz->addLayout(l);
    cbcCondicao_ = Combo(QStringLiteral("cbcCondicao"), QStringLiteral("flg_operador_logico"),
                         DS_Dados(), P_Dados());
    l->addRow(QStringLiteral("Condição"), cbcCondicao_);
    cbcCampo_ =
        Combo(QStringLiteral("cbcCampo"), QStringLiteral("nom_campo"), DS_Dados(), P_Dados());
    l->addRow(QStringLiteral("Campo"), cbcCampo_);
    cbcCriterio_ = Combo(QStringLiteral("cbcCriterio"), QStringLiteral("flg_operador_relacional"),
                         DS_Dados(), P_Dados());
    l->addRow(QStringLiteral("Critério"), cbcCriterio_);

    pcConteudo_ = new QTabWidget(P_Dados());
    pcConteudo_->setObjectName(QStringLiteral("PC_ConteudoCampoPesquisa"));
    pcConteudo_->tabBar()->hide();
    const QString busca = QStringLiteral("Conteúdo de busca");
    const QString entre = QStringLiteral("Conteúdo de busca entre");
    tsEdicao1_ = Pagina(QStringLiteral("TS_Edicao1"), pcConteudo_, busca);
    tsEdicao2_ = Pagina(QStringLiteral("TS_Edicao2"), pcConteudo_, entre);
    tsEdicaoData1_ = Pagina(QStringLiteral("TS_EdicaoData1"), pcConteudo_, busca);
    tsEdicaoData2_ = Pagina(QStringLiteral("TS_EdicaoData2"), pcConteudo_, entre);
    edtConteudo1_ = Editor<TDBEditVorstal>(QStringLiteral("edtConteudo1"), tsEdicao1_);
    edtConteudo2_ = Editor<TDBEditVorstal>(QStringLiteral("edtConteudo2"), tsEdicao2_);
    edtConteudo3_ = Editor<TDBEditVorstal>(QStringLiteral("edtConteudo3"), tsEdicao2_);
    deConteudo1_ = Editor<TDBDateTimeEditVorstal>(QStringLiteral("de_Conteudo1"), tsEdicaoData1_);
    deConteudo2_ = Editor<TDBDateTimeEditVorstal>(QStringLiteral("de_Conteudo2"), tsEdicaoData2_);
    deConteudo3_ = Editor<TDBDateTimeEditVorstal>(QStringLiteral("de_Conteudo3"), tsEdicaoData2_);
    Dispor(tsEdicao1_, busca, edtConteudo1_, nullptr);
    Dispor(tsEdicao2_, entre, edtConteudo2_, edtConteudo3_);
    Dispor(tsEdicaoData1_, busca, deConteudo1_, nullptr);
    Dispor(tsEdicaoData2_, entre, deConteudo2_, deConteudo3_);
    pcConteudo_->hide();
    raiz->addWidget(pcConteudo_);
    raiz->addStretch(1);

    connect(cbcCampo_, &QComboBox::activated, this, [this] { cbcCampoChange(); });
    cbcCampo_->installEventFilter(this);
    cbcCriterio_->installEventFilter(this);
}

TPesquisa* TF_CadPesquisaCriterio::Pesquisa() const {
    return qobject_cast<TPesquisa*>(FObjetoNegocioPai);
}

void TF_CadPesquisaCriterio::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TPesquisaCriterio::staticMetaObject;
    FTituloFormulario = QStringLiteral("Critérios da Pesquisa");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("PesquisaCriterio");
}

QString TF_CadPesquisaCriterio::CampoAtual() const {
    const TField* f = FDataSetFilho != nullptr && FDataSetFilho->Active()
                          ? FDataSetFilho->FindField(QStringLiteral("NOM_CAMPO"))
                          : nullptr;
    return f != nullptr ? f->AsString() : QString();
}

QString TF_CadPesquisaCriterio::CriterioAtual() const {
    const TField* f = FDataSetFilho != nullptr && FDataSetFilho->Active()
                          ? FDataSetFilho->FindField(QStringLiteral("FLG_OPERADOR_RELACIONAL"))
                          : nullptr;
    return f != nullptr ? f->AsString() : QString();
}

void TF_CadPesquisaCriterio::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                     TClientDataSet* DataSet) {
    auto* pesquisa = qobject_cast<TPesquisa*>(ObjetoPai);
    if (pesquisa == nullptr)
        return;
    const struct {
        TDBComboBoxVorstal* Combo;
        TClientDataSet* Lista;
        const char* Codigo;
        const char* Descricao;
    } combos[] = {
        {cbcCondicao_, pesquisa->DataSetOperadorlogico(), "CODIGO", "DESCRICAO"},
        {cbcCriterio_, pesquisa->DataSetOperadorRelacional(), "CODIGO", "DESCRICAO"},
        {cbcCampo_, pesquisa->DatasetCampo(), "NOM_CAMPO", "DES_CAMPO"},
    };
    for (const auto& c : combos) {
        c.Combo->LimparItensValores();
        FuncoesVisuais::PopularDBComboBox(QString::fromLatin1(c.Codigo),
                                          QString::fromLatin1(c.Descricao), *c.Lista, *c.Combo);
    }
    if (FuncoesBasicas::IDECarregado())
        FuncoesBasicas::SaveSQLtoFileText(cbcCampo_->Items().join(QLatin1Char('\n')), QString(),
                                          QStringLiteral("ListaDeCamposPesquisaPadrao.txt"));
    if (DataSet == nullptr)
        return;
    if (FTipoOperacao == toAlteracao) {
        PrepararEdicao();
        FDataSetConteudoCampos->FieldByName(kValor1)->SetAsString(
            DataSet->FieldByName(kValor1)->AsString());
        FDataSetConteudoCampos->FieldByName(kValor2)->SetAsString(
            DataSet->FieldByName(kValor2)->AsString());
    } else if (FTipoOperacao == toInclusao) {
        SetarCampo(DataSet, QStringLiteral("CNPJ_LICENCA"), pesquisa->cnpj_licenca());
        DataSet->FieldByName(QStringLiteral("COD_USUARIO"))->SetAsInteger(pesquisa->cod_usuario());
        SetarCampo(DataSet, QStringLiteral("CHV_PESQUISA"), pesquisa->chv_pesquisa);
        DataSet->FieldByName(QStringLiteral("NUM_PESQUISA"))->SetAsInteger(pesquisa->num_pesquisa);
        DataSet->FieldByName(QStringLiteral("NUM_CRITERIO"))
            ->SetAsInteger(ObjetoNegocioFilho()->PegarProximoSequencial());
        const auto primeiro = [](const TDBComboBoxVorstal* c, int i) {
            return i < c->count() ? c->itemData(i).toString() : QString();
        };
        SetarCampo(DataSet, QStringLiteral("FLG_OPERADOR_LOGICO"), primeiro(cbcCondicao_, 0));
        SetarCampo(DataSet, QStringLiteral("NOM_CAMPO"), primeiro(cbcCampo_, 0));
        PrepararEdicao();
        SetarCampo(DataSet, QStringLiteral("FLG_OPERADOR_RELACIONAL"),
                   primeiro(cbcCriterio_, orDiferentedeNulo));
        EscolherPagina();
    }
}

void TF_CadPesquisaCriterio::PrepararEdicao() {
    TPesquisa* pesquisa = Pesquisa();
    FCampoPreparado = CampoAtual();
    FTipoCampo = pesquisa != nullptr ? pesquisa->PegarTipoAtributoCriterio(CampoAtual())
                                     : QStringLiteral("STR");
    TDBEditVorstal* textos[] = {edtConteudo1_, edtConteudo2_, edtConteudo3_};
    TDBEditVorstal* datas[] = {deConteudo1_, deConteudo2_, deConteudo3_};
    for (TDBEditVorstal* e : textos)
        e->SetDataSource(nullptr);
    for (TDBEditVorstal* e : datas)
        e->SetDataSource(nullptr);

    const bool data = FTipoCampo == QLatin1String("DATE") || FTipoCampo == QLatin1String("DTIME");
    TClientDataSet* ds = FDataSetConteudoCampos;
    ds->Close();
    ds->FieldDefs().Clear();
    for (const QString& nome : {kValor1, kValor2}) {
        if (FTipoCampo == QLatin1String("FLOAT"))
            ds->FieldDefs().Add(nome, ftFloat).Precision = 4;
        else if (FTipoCampo == QLatin1String("INT"))
            ds->FieldDefs().Add(nome, ftFloat);
        else if (data)
            ds->FieldDefs().Add(nome, ftDateTime);
        else
            ds->FieldDefs().Add(nome, ftString, 60);
    }
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    ds->Append();

    TDBEditVorstal* const* editores = data ? datas : textos;
    Vincular(editores[0], dsCampoFormatado_, kValor1);
    Vincular(editores[1], dsCampoFormatado_, kValor1);
    Vincular(editores[2], dsCampoFormatado_, kValor2);
    EscolherPagina();
}

void TF_CadPesquisaCriterio::EscolherPagina() {
    pcConteudo_->hide();
    const QString criterio = CriterioAtual();
    if (criterio.isEmpty() || criterio.toInt() >= 10)
        return;
    const bool entre = criterio == QLatin1String("06");
    if (FTipoCampo == QLatin1String("DATE") || FTipoCampo == QLatin1String("DTIME")) {
        pcConteudo_->setCurrentWidget(entre ? tsEdicaoData2_ : tsEdicaoData1_);
        pcConteudo_->show();
        TDBEditVorstal* primeiro = entre ? deConteudo2_ : deConteudo1_;
        if (primeiro->isVisible())
            primeiro->setFocus();
        return;
    }
    if (FTipoCampo == QLatin1String("IMG"))
        pcConteudo_->setCurrentWidget(tsEdicao1_);
    else
        pcConteudo_->setCurrentWidget(entre ? tsEdicao2_ : tsEdicao1_);
    pcConteudo_->show();
}

void TF_CadPesquisaCriterio::cbcCampoChange() {
    edtConteudo1_->clear();
    edtConteudo2_->clear();
    TClientDataSet* ds = FDataSetConteudoCampos;
    if (ds->Active() && (ds->State() == dsInsert || ds->State() == dsEdit))
        ds->FieldByName(kValor1)->Clear();
}

void TF_CadPesquisaCriterio::cbcCampoExit() {
    if (CampoAtual() != FCampoPreparado)
        PrepararEdicao();
}

void TF_CadPesquisaCriterio::cbcCriterioExit() {
    EscolherPagina();
}

bool TF_CadPesquisaCriterio::eventFilter(QObject* objeto, QEvent* event) {
    // Opening a combo's list takes the focus for a moment: that is no leaving.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (objeto == cbcCampo_)
            cbcCampoExit();
        else if (objeto == cbcCriterio_)
            cbcCriterioExit();
    }
    return TF_CadastroFilhoPadrao::eventFilter(objeto, event);
}

void TF_CadPesquisaCriterio::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    cbcCondicao_->setFocus();
}

void TF_CadPesquisaCriterio::BB_ConfirmarClick() {
    TClientDataSet* ds = FDataSetFilho;
    if (ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit)) {
        SetarCampo(ds, QStringLiteral("DES_OPERADOR_LOGICO"), cbcCondicao_->currentText());
        SetarCampo(ds, QStringLiteral("DES_CAMPO"), cbcCampo_->currentText());
        SetarCampo(ds, QStringLiteral("DES_OPERADOR_RELACIONAL"), cbcCriterio_->currentText());
        TClientDataSet* valores = FDataSetConteudoCampos;
        const bool comValores = valores->Active() && !valores->IsEmpty();
        SetarCampo(ds, kValor1, comValores ? valores->FieldByName(kValor1)->AsString() : QString());
        SetarCampo(ds, kValor2, comValores ? valores->FieldByName(kValor2)->AsString() : QString());
    }
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
}
