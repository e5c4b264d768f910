// The header page of the integration window: the staged document's identification, its values
// and freight, and its taxes twice over, as the issuer stated them in the NF-e ("Tributos
// Emitente", the _DIF columns) and as they are booked on entry ("Tributos Entrada"). Every
// editor only shows: the header is corrected through the child rows.

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>

#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSource.h"
#include "U_GerDoctoFiscal.h"
#include "U_TiposFiscais.h"

namespace {

using TMontarCombo = void (*)(QStringList& Combo, QStringList& Valores);

// One row of a form table. Campo serves as both the bound column and the stem of the editor's
// object name, so changing it changes both. Rotulo is UTF-8 because labels carry accents.
struct TCampoCabecalho {
    const char* Campo;
    const char* Rotulo;
    // A null pointer, the default when an entry leaves it out, selects a plain edit; a function
    // selects a combo filled with its texts and codes.
    TMontarCombo Combo = nullptr;
};

// The order of the entries is the order of the rows on the form.
const TCampoCabecalho kIdentificacao[] = {
    {"COD_EDOCTO_FISCAL", "Código"},
    {"FLG_DOCTO_FISCAL", "Tipo", &TiposFiscais::MontarComboTipoDoctoFiscal},
    {"FLG_EMITENTE", "Emitente", &TiposFiscais::MontarComboTipoIndicadorEmitente},
    {"COD_FPARTICIPANTE", "Participante"},
    {"COD_FMODELO", "Modelo"},
    {"COD_FSITUACAO", "Situação"},
    {"NUM_DOCTO_FISCAL", "Número"},
    {"CHV_NFE", "Chave de Acesso"},
    {"DTA_DOCTO_FISCAL", "Data do Documento"},
    {"DTA_ENT_SAI_EXEC_SERV", "Data de Entrada"},
    {"FLG_PAGTO", "Tipo de Pagamento", &TiposFiscais::MontarComboTipoPagamento},
    {"COD_FESTABELECIMENTO", "Estabelecimento"},
    {"NUM_SERIE", "Série"},
    {"NUM_SUB_SERIE", "SubSérie"},
    {"COD_FSISTEMA", "Sistema"}};

// These entries are used without a suffix, so unlike the tax tables below they bind one column
// each.
const TCampoCabecalho kValores[] = {{"VLR_DOCTO_FISCAL", "Valor do Documento"},
                                    {"VLR_ABATIMENTO", "Valor Abatimento"},
                                    {"VLR_DESCONTO", "Valor Desconto"},
                                    {"VLR_MERC_SERV", "Valor Merc./Serv."}};

// The two FLG_ entries hold codes and get a combo that shows their texts; the amounts get plain
// edits.
const TCampoCabecalho kFrete[] = {
    {"FLG_FRETE", "Tipo do Frete", &TiposFiscais::MontarComboTipoIndicaTipoFrete},
    {"VLR_FRETE", "Valor do Frete"},
    {"VLR_SEGURO", "Valor do Seguro"},
    {"VLR_OUTRAS_DESPESAS", "Vlr Outras Desp."},
    {"FLG_TP_CTE", "Tipo de Conhecimento de Transporte Eletrônico",
     &TiposFiscais::MontarComboTipoIndicaTipoCte}};

// The entry columns of each tax group; the issuer's are the same with "_DIF".
const TCampoCabecalho kFederais[] = {{"VLR_IPI", "Valor do IPI"},
                                     {"VLR_BASE_CALC_PIS", "Base Calc. PIS"},
                                     {"VLR_PIS", "Valor do PIS"},
                                     {"VLR_PIS_ST_RET", "Valor PIS ST Ret."},
                                     {"VLR_BASE_CALC_COFINS", "Base Calc. COFINS"},
                                     {"VLR_COFINS", "Valor COFINS"},
                                     {"VLR_COFINS_ST_RET", "COFINS ST Ret."}};

// Both tax pages are built from this table, so a column added here must exist in the data set
// twice. VLR_ICMS is bound on the entry page and VLR_ICMS_DIF on the issuer's page.
const TCampoCabecalho kEstaduais[] = {{"VLR_BASE_CALC_ICMS", "Base Calc. ICMS"},
                                      {"VLR_ICMS", "Valor do ICMS"},
                                      {"VLR_BASE_CALC_ICMS_ST", "Base Calc. ICMS ST"},
                                      {"VLR_ICMS_ST", "Valor ICMS ST"}};

// One editor per column, named "E_" + the column (a combo of the fiscal codes where it has
// one), added to the form.
void Campos(QFormLayout* Layout, TDataSource* Fonte, std::span<const TCampoCabecalho> Campos,
            const QString& Sufixo = QString()) {
    for (const TCampoCabecalho& c : Campos) {
        // The suffix goes into the column and, further down, into the object name: "VLR_PIS" with
        // "_DIF" binds VLR_PIS_DIF and names the editor E_VLR_PIS_DIF. That keeps the names of the
        // two pages apart.
        const QString coluna = QLatin1String(c.Campo) + Sufixo;
        QWidget* editor = nullptr;
        if (c.Combo != nullptr) {
            // The parent comes from the layout, so the layout must already sit on a widget when
            // this function is called.
            auto* combo = new TDBComboBoxVorstal(Layout->parentWidget());
            QStringList textos, valores;
            c.Combo(textos, valores);
            // Texts and codes are paired by position. The double bound stops at the shorter list,
            // so five texts with four codes give four options and no read past the end.
            for (qsizetype i = 0; i < textos.size() && i < valores.size(); ++i)
                combo->AddItemValue(textos.at(i), valores.at(i));
            // The options are in place before the data source is attached, so the combo already
            // knows its codes when a row value arrives.
            combo->SetDataSource(Fonte);
            combo->SetDataField(coluna);
            editor = combo;
        } else {
            auto* edit = new TDBEditVorstal(Layout->parentWidget());
            edit->SetDataSource(Fonte);
            edit->SetDataField(coluna);
            editor = edit;
        }
        editor->setObjectName(QStringLiteral("E_") + coluna);
        Layout->addRow(QString::fromUtf8(c.Rotulo), editor);
    }
}

// Builds a titled box with one editor per table entry. The form layout is created on the box and
// installs itself there, and the box belongs to Pai, so the caller has nothing to delete.
QGroupBox* Grupo(QWidget* Pai, const QString& Nome, const QString& Titulo, TDataSource* Fonte,
                 std::span<const TCampoCabecalho> Lista, const QString& Sufixo = QString()) {
    auto* g = new QGroupBox(Titulo, Pai);
    g->setObjectName(Nome);
    Campos(new QFormLayout(g), Fonte, Lista, Sufixo);
    return g;
}

}  // namespace

// Builds the page from top to bottom: header, tax tabs, log. It must run before PrepararDados,
// which uses the P_Cabecalho, TS_TributosEmitente and TS_TributosEntrada pointers set here.
void TF_GerDoctoFiscal::MontarCabecalho() {
    auto* raiz = new QVBoxLayout(P_Dados());
    auto* cabecalho = new QWidget(P_Dados());
    cabecalho->setObjectName(QStringLiteral("P_Cabecalho"));
    auto* lc = new QVBoxLayout(cabecalho);
    auto* identificacao = new QFormLayout;
    // The form layout is created without a parent and gets its widget through this call. It has to
    // precede Campos, which takes the editors' parent from the layout; before it, parentWidget()
    // would be null.
    lc->addLayout(identificacao);
    Campos(identificacao, DS_Dados(), kIdentificacao);
    auto* grupos = new QHBoxLayout;
    G_Valores = Grupo(cabecalho, QStringLiteral("G_Valores"), QStringLiteral("Valores"), DS_Dados(),
                      kValores);
    G_Frete =
        Grupo(cabecalho, QStringLiteral("G_Frete"), QStringLiteral("Frete"), DS_Dados(), kFrete);
    grupos->addWidget(G_Valores);
    grupos->addWidget(G_Frete);
    lc->addLayout(grupos);
    // Kept as a member so that PrepararDados can disable the whole header through one widget.
    P_Cabecalho = cabecalho;
    raiz->addWidget(cabecalho);

    // The tabs stay enabled so both sides can be looked at; their pages only show.
    PC_Tributos = new QTabWidget(P_Dados());
    PC_Tributos->setObjectName(QStringLiteral("PC_Tributos"));
    // Both pages come from the same two tables and differ only in name, title and column suffix,
    // so a new tax entry appears on both sides at once.
    const auto pagina = [this](const QString& Nome, const QString& Titulo, const QString& Sufixo) {
        auto* p = new QWidget(PC_Tributos);
        p->setObjectName(Nome);
        auto* l = new QHBoxLayout(p);
        l->addWidget(Grupo(p, Nome + QStringLiteral("_Federais"),
                           QStringLiteral("Impostos Federais"), DS_Dados(), kFederais, Sufixo));
        l->addWidget(Grupo(p, Nome + QStringLiteral("_Estaduais"),
                           QStringLiteral("Impostos Estaduais"), DS_Dados(), kEstaduais, Sufixo));
        PC_Tributos->addTab(p, Titulo);
        return p;
    };
    // The page names also prefix the group names, giving for example TS_TributosEmitente_Federais,
    // which keeps the groups of the two pages distinct.
    TS_TributosEmitente = pagina(QStringLiteral("TS_TributosEmitente"),
                                 QStringLiteral("Tributos Emitente"), QStringLiteral("_DIF"));
    TS_TributosEntrada =
        pagina(QStringLiteral("TS_TributosEntrada"), QStringLiteral("Tributos Entrada"), QString());
    raiz->addWidget(PC_Tributos);

    M_LogCabecalho = new TDBMemoVorstal(P_Dados());
    M_LogCabecalho->setObjectName(QStringLiteral("M_LogCabecalho"));
    M_LogCabecalho->SetDataSource(DS_Dados());
    M_LogCabecalho->SetDataField(QStringLiteral("des_log_msg"));
    // The log is read-only instead of disabled and stays out of the widgets that PrepararDados
    // disables, so a long message can still be scrolled and copied.
    M_LogCabecalho->setReadOnly(true);
    raiz->addWidget(M_LogCabecalho);
}

void TF_GerDoctoFiscal::PrepararDados() {
    TF_CadastroPadrao::PrepararDados();
    // In Qt a disabled parent disables its children, so these three widgets cover all editors
    // built from the tables. Disabling PC_Tributos itself would block its tab bar too, while a
    // disabled page can still be selected.
    for (QWidget* w : {P_Cabecalho, TS_TributosEmitente, TS_TributosEntrada})
        w->setEnabled(false);
}
