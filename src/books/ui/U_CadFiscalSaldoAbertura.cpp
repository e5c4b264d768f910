#include "U_CadFiscalSaldoAbertura.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "U_CadFiscalSaldoAberturaICMS.h"
#include "U_CadFiscalSaldoAberturaICMSST.h"
#include "U_CadFiscalSaldoAberturaIPI.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiscalSaldoAbertura.h"
#include "U_FiscalSaldoAberturaICMS.h"
#include "U_FiscalSaldoAberturaICMSST.h"
#include "U_FiscalSaldoAberturaIPI.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_TiposFiscais.h"
#include "U_Usuario.h"

namespace {

using TColunas = std::vector<std::pair<const char*, const char*>>;

// Months offered by the combo.
constexpr int kMeses = 36;

const QString kBloqueadosInclusao = QStringLiteral(
    "DTA_FIM_ESCRITA;NUM_FESCRITA_FISCAL;FLG_LIVRO_FISCAL;FLG_STATUS_ESCRITA;"
    "DTA_STATUS_ESCRITA;COD_USUARIO;");
// The child rows are keyed by establishment and month: a stored balance keeps both.
const QString kBloqueadosAlteracao = QStringLiteral(
    "COD_FESTABELECIMENTO;DTA_INI_ESCRITA;DTA_FIM_ESCRITA;NUM_FESCRITA_FISCAL;"
    "FLG_LIVRO_FISCAL;FLG_STATUS_ESCRITA;DTA_STATUS_ESCRITA;COD_USUARIO;");

const char* const kListaVisiveis[] = {
    "COD_FESTABELECIMENTO", "NOM_ESTABELECIMENTO", "NUM_FESCRITA_FISCAL",
    "DES_LIVRO_FISCAL",     "DTA_INI_ESCRITA",     "DTA_FIM_ESCRITA",
    "DES_STATUS_ESCRITA",   "DTA_STATUS_ESCRITA",  "NOM_USUARIO"};

QString Contribuinte() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString Licenca() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

QString TextoData(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A frame's grid shows the row status and the columns listed, under their captions.
void FormatarGrade(TF_FrameBase* Frame, const TColunas& Colunas) {
    TClientDataSet* ds =
        Frame->ListaFilhos() != nullptr ? Frame->ListaFilhos()->DataSetControle() : nullptr;
    if (ds == nullptr)
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        const QString nome = f->FieldName().toUpper();
        bool mostrar = nome == QLatin1String("FLG_IMG_STATUS_MANUTENCAO");
        for (const auto& [campo, titulo] : Colunas)
            if (nome == QLatin1String(campo)) {
                f->SetDisplayLabel(QString::fromUtf8(titulo));
                mostrar = true;
            }
        f->SetVisible(mostrar);
    }
}

}  // namespace

TF_CadFiscalSaldoAbertura::TF_CadFiscalSaldoAbertura(QWidget* parent) : TF_CadastroPadrao(parent) {
    Montar();
}

void TF_CadFiscalSaldoAbertura::Montar() {
    setObjectName(QStringLiteral("F_CadFiscalSaldoAbertura"));
    CDS_Periodos = new TClientDataSet(this);
    auto* raiz = new QVBoxLayout(P_Dados());
    auto* f = new QFormLayout();
    raiz->addLayout(f);
    const auto editor = [this, f](const char* Nome, const char* Campo, const QString& Rotulo) {
        auto* e = new TDBEditVorstal(P_Dados());
        e->setObjectName(QLatin1String(Nome));
        e->SetDataSource(DS_Dados());
        e->SetDataField(QLatin1String(Campo));
        f->addRow(Rotulo, e);
        return e;
    };
    const auto lookup = [this, f](const char* Nome, const char* Campo, const QString& Rotulo) {
        auto* c = new TLookupComboVorstal(P_Dados());
        c->setObjectName(QLatin1String(Nome));
        c->SetDataSource(DS_Dados());
        c->SetDataField(QLatin1String(Campo));
        c->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
        c->SetNumMinCaracteres(0);
        f->addRow(Rotulo, c);
        return c;
    };
    const auto combo = [this, f](const char* Nome, const char* Campo, const QString& Rotulo,
                                 void (*Opcoes)(TClientDataSet*)) {
        auto* c = new TDBComboBoxVorstal(P_Dados());
        c->setObjectName(QLatin1String(Nome));
        c->SetDataSource(DS_Dados());
        c->SetDataField(QLatin1String(Campo));
        TClientDataSet ds;
        Opcoes(&ds);
        FuncoesVisuais::MontarDBComboBox(ds, *c);
        f->addRow(Rotulo, c);
        return c;
    };
    C_Estabelecimento =
        lookup("C_Estabelecimento", "COD_FESTABELECIMENTO", QStringLiteral("&Estabelecimento"));
    C_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), Valor, Licenca());
    });
    C_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(Contribuinte(), Valor);
    });
    C_PeriodoAberto = new TComboValores(P_Dados());
    C_PeriodoAberto->setObjectName(QStringLiteral("C_PeriodoAberto"));
    C_PeriodoAberto->setEditable(false);
    f->addRow(QStringLiteral("&Período de Abertura (36 meses prévios)"), C_PeriodoAberto);
    E_DataInicial = editor("E_DataInicial", "DTA_INI_ESCRITA", QStringLiteral("Data Inicial"));
    E_DataInicial->setReadOnly(true);
    E_Data_Final = editor("E_Data_Final", "DTA_FIM_ESCRITA", QStringLiteral("Data Final"));
    E_Codigo = editor("E_Codigo", "NUM_FESCRITA_FISCAL", QStringLiteral("&Número Escrita"));
    C_Livro = combo("C_Livro", "FLG_LIVRO_FISCAL", QStringLiteral("Livro"),
                    &TiposFiscais::MontarDataSetTipoLivroApuracao);
    C_StatusEscrita =
        combo("C_StatusEscrita", "FLG_STATUS_ESCRITA", QStringLiteral("Status Escrita"),
              &TiposFiscais::MontarDataSetTipoStatusApuracao);
    E_DHStatusEscrita = editor("E_DHStatusEscrita", "DTA_STATUS_ESCRITA",
                               QStringLiteral("Data/Hora do Status Escrita"));
    C_Usuario = lookup("C_Usuario", "COD_USUARIO", QStringLiteral("&Usuário Escriturário"));
    C_Usuario->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TUsuario::SQLComboUsuario(Valor, Licenca());
    });
    C_Usuario->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TUsuario::SQLComboUsuario(Valor.trimmed().toLongLong(), Licenca());
    });

    auto* grades = new QHBoxLayout();
    const auto frame = [this, grades](const char* Nome, const QString& Titulo) {
        auto* fr = new TF_FrameBase(P_Dados());
        fr->setObjectName(QLatin1String(Nome));
        fr->L_TituloFilho()->setText(Titulo);
        grades->addWidget(fr, 1);
        // After the frame's own handlers have added or removed the row.
        for (QToolButton* b : {fr->TB_Incluir(), fr->TB_Excluir()})
            connect(b, &QToolButton::clicked, this,
                    [this] { FuncoesVisuais::Protegido([this] { HabilitaPK(); }); });
        return fr;
    };
    FM_ICMSST = frame("FM_ICMSST", QStringLiteral("ICMS/ST"));
    FM_IPI = frame("FM_IPI", QStringLiteral("IPI"));
    FM_ICMS = frame("FM_ICMS", QStringLiteral("ICMS"));
    raiz->addLayout(grades, 1);

    connect(C_Estabelecimento, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { C_EstabelecimentoCloseUp(); }); });
    connect(C_PeriodoAberto, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { C_PeriodoAbertoCloseUp(); }); });
}

void TF_CadFiscalSaldoAbertura::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TFiscalSaldoAbertura::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Saldos de Abertura Fiscal");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("FiscalSaldoAbertura");
}

void TF_CadFiscalSaldoAbertura::ConfigurarObjetoNegocio(TClasseNegocio* Objeto) {
    if (Objeto != nullptr)
        Objeto->Setcnpj_licenca(Licenca());
}

TFiscalSaldoAbertura* TF_CadFiscalSaldoAbertura::Saldo() const {
    return qobject_cast<TFiscalSaldoAbertura*>(ObjetoNegocioFormulario());
}

void TF_CadFiscalSaldoAbertura::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo == nullptr)
        return;
    const QString nome = Campo->FieldName().toUpper();
    bool visivel = false;
    for (const char* c : kListaVisiveis)
        visivel = visivel || nome == QLatin1String(c);
    Campo->SetVisible(visivel);
}

void TF_CadFiscalSaldoAbertura::ParametrizarListaObjetosFilhos() {
    TFiscalSaldoAbertura* s = Saldo();
    if (s == nullptr)
        return;
    // A new balance has no stored rows; a stored one lists those of its month.
    if (FTipoOperacao != toInclusao && CDS_Dados()->Active() && !CDS_Dados()->IsEmpty())
        s->DataSetToAtributo(CDS_Dados());
    const struct {
        TF_FrameBase* Frame;
        TListaFilhos* Lista;
        const QMetaObject* Classe;
        const QMetaObject* Janela;
        TColunas Colunas;
    } frames[] = {
        {FM_IPI,
         s->ListaFiscalSaldoAberturaIPI(),
         &TFiscalSaldoAberturaIPI::staticMetaObject,
         &TF_CadFiscalSaldoAberturaIPI::staticMetaObject,
         {{"VLR_SC_IPI", "Saldo Credor à Transportar"}}},
        {FM_ICMS,
         s->ListaFiscalSaldoAberturaICMS(),
         &TFiscalSaldoAberturaICMS::staticMetaObject,
         &TF_CadFiscalSaldoAberturaICMS::staticMetaObject,
         {{"VLR_SLD_CREDOR_TRANSPORTAR", "Saldo credor à Transportar"}}},
        {FM_ICMSST,
         s->ListaFiscalSaldoAberturaICMSST(),
         &TFiscalSaldoAberturaICMSST::staticMetaObject,
         &TF_CadFiscalSaldoAberturaICMSST::staticMetaObject,
         {{"COD_FUF", "UF"}, {"VLR_SLD_CRED_ST_TRANSPORTAR", "Saldo Credor à Transportar"}}},
    };
    for (const auto& fr : frames) {
        fr.Lista->LerFilhos();
        fr.Frame->SetObjetoNegocioPai(s);
        fr.Frame->SetListaFilhos(fr.Lista);
        fr.Frame->SetClasseObjetoFilho(fr.Classe);
        fr.Frame->SetClasseFormularioFilho(fr.Janela);
        fr.Frame->AtualizarFrame();
        FormatarGrade(fr.Frame, fr.Colunas);
    }
}

void TF_CadFiscalSaldoAbertura::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    TFiscalSaldoAbertura* s = Saldo();
    if (FTipoOperacao != toInclusao || s == nullptr || !ds->Active())
        return;
    const auto campo = [ds](const char* Nome) { return ds->FieldByName(QLatin1String(Nome)); };
    campo("COD_FCONTRIBUINTE")->SetAsString(Contribuinte());
    // Taken now: a cancelled balance leaves its number unused.
    campo("NUM_FESCRITA_FISCAL")->SetAsLargeInt(s->PegarProximoSequencial());
    campo("FLG_LIVRO_FISCAL")->SetAsString(QStringLiteral("F"));
    campo("FLG_STATUS_ESCRITA")->SetAsString(QStringLiteral("I"));
    campo("DTA_STATUS_ESCRITA")->SetAsDateTime(FConexaoServidor->PegarDataHoraServidorBD());
    const qint64 usuario =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_usuario.trimmed().toLongLong() : 0;
    campo("COD_USUARIO")->SetAsLargeInt(usuario);
    C_Usuario->SetarValorPadrao(TUsuario::SQLComboUsuario(usuario, Licenca()));
    campo("FLG_STATUS_ENVIO")->SetAsString(QStringLiteral("0"));
    campo("FLG_OCORRENCIA_ESCRITA")->SetAsString(QStringLiteral("V"));
    HabilitarFramesFilhos(kBloqueadosInclusao, false, false);
    HabilitarFramesFilhos(QStringLiteral("COD_FESTABELECIMENTO;DTA_INI_ESCRITA;"), true, false);
    C_PeriodoAberto->setEnabled(true);
    {
        const QSignalBlocker bloqueio(C_PeriodoAberto);
        C_PeriodoAberto->LimparItensValores();
    }
    const QString estabelecimento = campo("COD_FESTABELECIMENTO")->AsString().trimmed();
    if (!estabelecimento.isEmpty()) {
        C_Estabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimentoChave(Contribuinte(), estabelecimento));
        // The settings' establishment gets its months at once.
        C_EstabelecimentoCloseUp();
    }
}

void TF_CadFiscalSaldoAbertura::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    C_EstabelecimentoCloseUp();
    HabilitarFramesFilhos(kBloqueadosAlteracao, false, false);
    C_PeriodoAberto->setEnabled(false);
}

void TF_CadFiscalSaldoAbertura::C_EstabelecimentoCloseUp() {
    TClientDataSet* ds = CDS_Dados();
    TFiscalSaldoAbertura* s = Saldo();
    if (s == nullptr || !ds->Active())
        return;
    QString estabelecimento = C_Estabelecimento->Value().trimmed();
    if (estabelecimento.isEmpty() || estabelecimento == QLatin1String("0"))
        estabelecimento = ds->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString();
    QDate proposto;
    try {
        proposto = TFiscalSaldoAbertura::PegarDataAberturaSaldo(Contribuinte(), estabelecimento,
                                                                FConexaoServidor);
    } catch (const std::exception&) {
        proposto = FConexaoServidor->PegarDataServidorBD();
    }
    s->dta_AberturaSaldo = proposto;
    const QDate gravado = ds->FieldByName(QStringLiteral("DTA_INI_ESCRITA"))->AsDate();
    // A stored balance lists the months up to its own, so its month shows.
    const QDate fim = FTipoOperacao == toAlteracao && gravado.isValid() ? gravado : proposto;
    FConexaoServidor->AbrirSQL(TFiscalSaldoAbertura::SQLComboPeriodoSaldoAbertura(
                                   QString(), FConexaoServidor, kMeses, fim),
                               *CDS_Periodos);
    {
        const QSignalBlocker bloqueio(C_PeriodoAberto);
        C_PeriodoAberto->LimparItensValores();
        for (CDS_Periodos->First(); !CDS_Periodos->Eof(); CDS_Periodos->Next())
            C_PeriodoAberto->AddItemValue(
                CDS_Periodos->FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
                TextoData(CDS_Periodos->FieldByName(QStringLiteral("CHAVE_COMBO"))->AsDate()));
        C_PeriodoAberto->SetItemIndex(-1);
        if (FTipoOperacao == toAlteracao)
            C_PeriodoAberto->SetValue(TextoData(gravado));
    }
    if (FTipoOperacao == toInclusao && C_PeriodoAberto->count() > 0) {
        C_PeriodoAberto->SetItemIndex(0);
        C_PeriodoAbertoCloseUp();
    }
}

void TF_CadFiscalSaldoAbertura::C_PeriodoAbertoCloseUp() {
    TClientDataSet* ds = CDS_Dados();
    if (!ds->Active() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    const QDate inicio = QDate::fromString(C_PeriodoAberto->Value(), QStringLiteral("dd/MM/yyyy"));
    if (!inicio.isValid())
        return;
    ds->FieldByName(QStringLiteral("DTA_INI_ESCRITA"))->SetAsDate(inicio);
    ds->FieldByName(QStringLiteral("DTA_FIM_ESCRITA"))
        ->SetAsDate(FuncoesBasicas::PegarUltimoDiaMes(inicio));
}

void TF_CadFiscalSaldoAbertura::HabilitaPK() {
    TFiscalSaldoAbertura* s = Saldo();
    if (s == nullptr || FTipoOperacao != toInclusao)
        return;
    bool vazias = true;
    for (TListaFilhos* lista :
         {s->ListaFiscalSaldoAberturaICMS(), s->ListaFiscalSaldoAberturaICMSST(),
          s->ListaFiscalSaldoAberturaIPI()}) {
        lista->ContarItens();
        vazias = vazias && lista->TotalItens() == 0;
    }
    HabilitarFramesFilhos(QStringLiteral("COD_FESTABELECIMENTO;DTA_INI_ESCRITA;"), vazias, false);
    C_PeriodoAberto->setEnabled(vazias);
}
