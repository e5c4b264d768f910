/*
 * Gives tests of the standard windows a small parent and child cadastro to run on: PostgreSQL
 * tables in their own schema, business classes, a register window and an item editor. SetUp
 * prepares the schema, opens the data module and logs in, in that order, because the register
 * window takes its connector from DM_Dados while it is being constructed. Once shown, the window
 * hands the item list owned by its business object to the items frame. TearDown frees closed
 * windows before the data module goes. The remaining helpers reach behind the windows, to the
 * tables by SQL and to the INI file as raw text.
 */
#include "TesteCadastro.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_FrameBase.h"
#include "U_LookupComboVorstal.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// The leading DROP lets the script run again on a database that already holds the schema.
// CK_TCADFILHO lets a test provoke a failure in the database itself: an item with the text FALHA
// is not blank, so it passes EfetuarPreValidacao and is refused only when the row is written.
const char* const kEsquema = R"SQL(
DROP SCHEMA IF EXISTS teste_cadastro CASCADE;
CREATE SCHEMA teste_cadastro;
SET search_path = teste_cadastro;
CREATE TABLE tab_tcadgrupo (
    cod_tcadgrupo VARCHAR(10) NOT NULL,
    des_tcadgrupo VARCHAR(60),
    CONSTRAINT PK_TCADGRUPO PRIMARY KEY (cod_tcadgrupo));
CREATE TABLE tab_tcadpai (
    cod_tcadpai          NUMERIC(12) NOT NULL,
    des_tcadpai          VARCHAR(60),
    dta_tcadpai          DATE,
    cod_festabelecimento NUMERIC(6),
    cod_tcadgrupo        VARCHAR(10),
    cnpj_licenca         VARCHAR(14),
    flg_status_reg       NUMERIC(1),
    CONSTRAINT PK_TCADPAI PRIMARY KEY (cod_tcadpai),
    CONSTRAINT FK_TCADPAI_0 FOREIGN KEY (cod_tcadgrupo) REFERENCES tab_tcadgrupo (cod_tcadgrupo));
CREATE SEQUENCE seq_tcadpai;
CREATE TABLE tab_tcadfilho (
    cod_tcadpai    NUMERIC(12) NOT NULL,
    num_seq        NUMERIC(6) NOT NULL,
    des_item       VARCHAR(30),
    cnpj_licenca   VARCHAR(14),
    flg_status_reg NUMERIC(1),
    CONSTRAINT PK_TCADFILHO PRIMARY KEY (cod_tcadpai, num_seq),
    CONSTRAINT CK_TCADFILHO CHECK (des_item <> 'FALHA'),
    CONSTRAINT FK_TCADFILHO_0 FOREIGN KEY (cod_tcadpai) REFERENCES tab_tcadpai (cod_tcadpai));
CREATE SEQUENCE seq_tcadfilho;
)SQL";

// The database copy the schema was created in.
int esquemaCriado = 0;

}  // namespace

// ------------------------------------------------------------------ business classes

TItemTeste::TItemTeste(TConexaoServidor* c, TClasseNegocio* pai, QObject* parent)
    : TClasseNegocioFilho(c, pai, parent) {}

// Sorting by num_seq keeps the items in key order, so a test can rely on row positions.
QString TItemTeste::SQLListarFilhos() {
    // Without a parent the key falls back to 0, the same value a new TPaiTeste starts with, so the
    // SQL stays well formed.
    const qint64 pai =
        FObjetoNegocioPai
            ? FObjetoNegocioPai->RetornaValorAtributo(QStringLiteral("cod_tcadpai")).toLongLong()
            : 0;
    return QStringLiteral(
               "select cod_tcadpai, num_seq, des_item from tab_tcadfilho "
               "where cod_tcadpai = %1 order by num_seq")
        .arg(pai);
}

// The parent's key is half of the child's primary key and the target of its foreign key, so it has
// to be copied before the row is written. A null parent leaves the current value alone.
void TItemTeste::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    if (ObjetoPai != nullptr)
        cod_tcadpai = ObjetoPai->RetornaValorAtributo(QStringLiteral("cod_tcadpai")).toLongLong();
}

// The inherited checks run first, so their exception wins over this one. An item made only of
// spaces counts as missing, because the text is trimmed before the test.
void TItemTeste::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (des_item.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Item deve ser informado!"));
}

// The comparison ignores case because field names appear both as des_item and as DES_ITEM. Other
// names get the base class description.
QString TItemTeste::RetornarDescCampo(const QString& NomeCampo) {
    if (NomeCampo.compare(QStringLiteral("des_item"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Item");
    return TClasseNegocioFilho::RetornarDescCampo(NomeCampo);
}

TPaiTeste::TPaiTeste(TConexaoServidor* c, QObject* parent) : TClasseNegocio(c, parent) {}

// The statement carries no WHERE or ORDER BY of its own. It leaves out cnpj_licenca and
// flg_status_reg, which have no property in TPaiTeste either.
QString TPaiTeste::SQLListaCadastro() {
    return QStringLiteral(
        "select p.des_tcadpai, p.cod_tcadpai, p.dta_tcadpai, p.cod_festabelecimento, "
        "p.cod_tcadgrupo from tab_tcadpai p");
}

// Upper-casing first makes dta_tcadpai and DTA_TCADPAI equal. The establishment and group columns
// are not named here and fall through to the base class.
QString TPaiTeste::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("DES_TCADPAI"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("COD_TCADPAI"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DTA_TCADPAI"))
        return QStringLiteral("Data");
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

void TPaiTeste::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (des_tcadpai.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Descrição deve ser informada!"));
}

// The list receives the metaobject of the item class rather than an instance. The item's
// constructor must stay Q_INVOKABLE, since Qt can create objects from a metaobject only through
// such constructors.
void TPaiTeste::CriarObjetosFilhos() {
    itens_ = new TListaFilhos(FConexaoServidor, nullptr, &TItemTeste::staticMetaObject, this, this);
}

void TPaiTeste::ProcessarFilhos() {
    if (itens_ == nullptr)
        return;
    // FK_TCADFILHO_0 has no cascade, so the database refuses to delete a parent while items still
    // point to it. An exclusion therefore removes the items, and every other operation saves them.
    if (FTipoOperacao == toExclusao)
        itens_->ExcluirFilhos();
    else
        itens_->GravarFilhos();
}

// ------------------------------------------------------------------ windows

TF_CadPaiTeste::TF_CadPaiTeste(QWidget* parent) : TF_CadastroPadrao(parent) {
    Montar();
}

TF_CadPaiTeste::TF_CadPaiTeste(QWidget* parent, int ANumMaximoRegistros)
    : TF_CadastroPadrao(parent, ANumMaximoRegistros) {
    Montar();
}

// Both constructors end here, so the controls exist before ConfigurarFormulario can touch them.
// DM_Dados must already be open, because its connector is given to the combo below.
void TF_CadPaiTeste::Montar() {
    setObjectName(QStringLiteral("F_CadPaiTeste"));
    auto* l = new QFormLayout(P_Dados());
    E_Codigo = new TDBEditVorstal(P_Dados());
    E_Codigo->setObjectName(QStringLiteral("E_Codigo"));
    E_Codigo->SetDataSource(DS_Dados());
    E_Codigo->SetDataField(QStringLiteral("COD_TCADPAI"));
    l->addRow(QStringLiteral("Código"), E_Codigo);
    E_Descricao = new TDBEditVorstal(P_Dados());
    E_Descricao->setObjectName(QStringLiteral("E_Descricao"));
    E_Descricao->SetDataSource(DS_Dados());
    E_Descricao->SetDataField(QStringLiteral("DES_TCADPAI"));
    l->addRow(QStringLiteral("Descrição"), E_Descricao);
    CBL_Grupo = new TLookupComboVorstal(P_Dados());
    CBL_Grupo->setObjectName(QStringLiteral("CBL_Grupo"));
    CBL_Grupo->SetDataSource(DS_Dados());
    CBL_Grupo->SetDataField(QStringLiteral("COD_TCADGRUPO"));
    CBL_Grupo->SetZQConector(DM_Dados->ZQC_Dados());
    // The handler replaces the whole query through its reference argument. The aliases chave_combo
    // and desc_combo separate the stored key from the text shown: for G1 the row is G1 with "G1 -
    // Grupo Um". Texto has to supply the quotes, since its result is appended straight after the
    // equals sign.
    const auto sql = [](QString& SQLPesquisa, const QString& Valor) {
        SQLPesquisa = QStringLiteral(
                          "select cod_tcadgrupo as chave_combo, "
                          "concat(cod_tcadgrupo, ' - ', des_tcadgrupo) as desc_combo "
                          "from tab_tcadgrupo where cod_tcadgrupo = ") +
                      TConexaoServidor::Texto(Valor);
    };
    // The same handler serves both events, so each of them asks for just the one group whose code
    // it is given.
    CBL_Grupo->SetOnCarregarListaOpcoes(sql);
    CBL_Grupo->SetOnCarregarListaOpcoesEdit(sql);
    l->addRow(QStringLiteral("Grupo"), CBL_Grupo);
    FM_Itens = new TF_FrameBase(P_Dados());
    FM_Itens->setObjectName(QStringLiteral("FM_Itens"));
    FM_Itens->L_TituloFilho()->setText(QStringLiteral("Itens"));
    l->addRow(FM_Itens);
}

// The inherited configuration comes first so that the values set here are the ones that remain.
void TF_CadPaiTeste::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TPaiTeste::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Teste");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("cadastro-teste");
    FNomeCampoAutoInc = QStringLiteral("COD_TCADPAI");
    // ComPeriodo has to be set between construction and this call; changing it later does not tick
    // the box.
    if (ComPeriodo) {
        CB_PeriodoAuto()->setChecked(true);
        E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("dta_tcadpai"));
    }
}

// The items are read before the frame gets the list, and the frame is refreshed only after it
// knows the parent, the list and both classes.
void TF_CadPaiTeste::ParametrizarListaObjetosFilhos() {
    TListaFilhos* itens = Pai()->Itens();
    itens->LerFilhos();
    FM_Itens->SetObjetoNegocioPai(Pai());
    FM_Itens->SetListaFilhos(itens);
    FM_Itens->SetClasseObjetoFilho(&TItemTeste::staticMetaObject);
    FM_Itens->SetClasseFormularioFilho(&TF_CadItemTeste::staticMetaObject);
    FM_Itens->AtualizarFrame();
    // The cursor is moved to the first item only if the query left the data set open.
    if (itens->DataSetControle()->Active())
        itens->DataSetControle()->First();
}

// Shared by all editors in the process, which is why SetUp puts it back to zero before each test.
int TF_CadItemTeste::Mostrados = 0;

TF_CadItemTeste::TF_CadItemTeste(QWidget* owner, TConexaoServidor* c, TClasseNegocio* pai)
    : TF_CadastroFilhoPadrao(owner, c, pai) {
    auto* l = new QFormLayout(P_Dados());
    E_Item = new TDBEditVorstal(P_Dados());
    E_Item->setObjectName(QStringLiteral("E_Item"));
    E_Item->SetDataSource(DS_Dados());
    E_Item->SetDataField(QStringLiteral("DES_ITEM"));
    l->addRow(QStringLiteral("Item"), E_Item);
}

void TF_CadItemTeste::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TItemTeste::staticMetaObject;
    FTituloFormulario = QStringLiteral("Item de Teste");
    FHelpContext = QStringLiteral("item-teste");
}

// The count goes up before the early return, so showings for an edit are counted as well as
// inclusions. Only an inclusion receives key values; on an existing row they would overwrite its
// primary key.
void TF_CadItemTeste::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) {
    ++Mostrados;
    if (FTipoOperacao != toInclusao || DataSet == nullptr)
        return;
    DataSet->FieldByName(QStringLiteral("COD_TCADPAI"))
        ->SetAsInteger(ObjetoPai->RetornaValorAtributo(QStringLiteral("cod_tcadpai")).toLongLong());
    // The number comes from the child business object. Together with the parent's code set above
    // it completes the two-column key, neither part of which may be null.
    DataSet->FieldByName(QStringLiteral("NUM_SEQ"))
        ->SetAsInteger(ObjetoNegocioFilho()->PegarProximoSequencial());
}

// ------------------------------------------------------------------ fixture

void TesteCadastroBase::SetUp() {
    // The script runs once for each database copy. When the copy number changes, the schema
    // created earlier is not in the new copy and has to be built again.
    if (esquemaCriado != TesteBanco::NumeroCopia()) {
        TesteBanco::Executar(QString::fromUtf8(kEsquema));
        esquemaCriado = TesteBanco::NumeroCopia();
    }
    // PostgreSQL truncates a table referenced by a foreign key only if the referencing table is in
    // the same command, so the three go together. The sequences are not restarted, so a test can't
    // assume that its first parent gets code 1.
    TesteBanco::Executar(QStringLiteral(
        "SET search_path = teste_cadastro; TRUNCATE tab_tcadfilho, tab_tcadpai, tab_tcadgrupo;"
        "INSERT INTO tab_tcadgrupo VALUES ('G1', 'Grupo Um'), ('G2', 'Grupo Dois');"));
    programa_ = std::make_unique<TProgramaBanco>(ProgramaBanco::SemLimiteLista);
    ASSERT_TRUE(programa_->AbrirDataModule(QStringLiteral("teste_cadastro")));
    programa_->Logar(QStringLiteral("11222333000181"), QStringLiteral("1"), QStringLiteral("7"));
    msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    TF_CadItemTeste::Mostrados = 0;
}

void TesteCadastroBase::TearDown() {
    // Windows closed during the test free themselves here, while the data module lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Released in the reverse order of SetUp: the scripted message box first, then the program.
    msg_.reset();
    programa_.reset();
}

// The path is set in the same batch as the statement, so the call doesn't depend on what an
// earlier one left behind.
void TesteCadastroBase::SQL(const QString& sql) {
    TesteBanco::Executar(QStringLiteral("SET search_path = teste_cadastro, public; ") + sql);
}

// Reads through the data module's connection, unlike SQL(). A closed or empty result gives an
// empty string, so a test can't tell a missing row from a blank value.
QString TesteCadastroBase::Valor(const QString& sql) {
    TClientDataSet ds;
    DM_Dados->ConexaoServidor()->AbrirSQL(sql, ds);
    if (!ds.Active() || ds.IsEmpty() || ds.FieldCount() == 0)
        return QString();
    ds.First();
    return ds.Fields(0)->AsString();
}

// Works on the raw lines, so the other sections, comments and order survive. Section and key names
// must match exactly, including case.
void TesteCadastroBase::EscreverIni(const QString& secao, const QString& chave,
                                    const QString& valor) {
    const QString arquivo = DM_Dados->ArquivoIni()->ArquivoCompleto();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = Win1252::Decodificar(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    int i = linhas.indexOf(QLatin1Char('[') + secao + QLatin1Char(']'));
    // A missing section is appended and i points at its header, so the insertion below works for
    // both cases. With 5 lines in the file the header takes index 5 and the key goes in at 6.
    if (i < 0) {
        linhas << QLatin1Char('[') + secao + QLatin1Char(']');
        i = int(linhas.size()) - 1;
    }
    int j = i + 1;
    bool trocou = false;
    // The scan ends at the next section header, so an equal key elsewhere is untouched. It doesn't
    // stop at the first match: a repeated key is replaced at each occurrence.
    for (; j < linhas.size() && !linhas[j].startsWith(QLatin1Char('[')); ++j)
        if (linhas[j].section(QLatin1Char('='), 0, 0).trimmed() == chave) {
            linhas[j] = chave + QLatin1Char('=') + valor;
            trocou = true;
        }
    if (!trocou)
        linhas.insert(i + 1, chave + QLatin1Char('=') + valor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Win1252::Codificar(linhas.join(QStringLiteral("\r\n"))));
}

// Returns the first match in the section, or an empty string if the file, section or key is
// missing.
QString TesteCadastroBase::LerIni(const QString& secao, const QString& chave) {
    QFile f(DM_Dados->ArquivoIni()->ArquivoCompleto());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QStringList linhas = Win1252::Decodificar(f.readAll()).split(QStringLiteral("\r\n"));
    bool naSecao = false;
    for (const QString& l : linhas) {
        if (l.startsWith(QLatin1Char('['))) {
            naSecao = l == QLatin1Char('[') + secao + QLatin1Char(']');
            continue;
        }
        // Only the first equals sign separates key from value, so CHAVE=a=b gives a=b. The key is
        // trimmed but the value is not.
        if (naSecao && l.section(QLatin1Char('='), 0, 0).trimmed() == chave)
            return l.section(QLatin1Char('='), 1);
    }
    return QString();
}

TF_CadPaiTeste* TesteCadastroBase::AbrirJanela(bool comPeriodo) {
    auto* f = new TF_CadPaiTeste();
    // Must precede FormCreate, since the flag is read while the window is being configured.
    f->ComPeriodo = comPeriodo;
    f->FormCreate();
    f->show();
    return f;
}
