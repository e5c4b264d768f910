#pragma once

// What the tests of the standard windows share: a parent table with a sequence key, a date
// column, an establishment and a lookup column, its child table, their business classes, a
// register window, a child-row editor, and a fixture with the data module logged in.

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>

#include "ProgramaBanco.h"
#include "U_CadastroFilhoPadrao.h"
#include "U_CadastroPadrao.h"
#include "U_ClasseNegocioFilho.h"
#include "U_ListaFilhos.h"
#include "U_MensagemRoteirizada.h"

class TDBEditVorstal;
class TF_FrameBase;
class TLookupComboVorstal;

// A child row: (parent key, sequence number) key; its text is required.
class TItemTeste : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_tcadpai MEMBER cod_tcadpai)
    Q_PROPERTY(qint64 num_seq MEMBER num_seq)
    Q_PROPERTY(QString des_item MEMBER des_item)
  public:
    Q_INVOKABLE TItemTeste(TConexaoServidor* c, TClasseNegocio* pai, QObject* parent = nullptr);
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_tcadfilho"); }
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    qint64 cod_tcadpai = 0;
    qint64 num_seq = 0;
    QString des_item;
};

// The parent: sequence key, description (required), date, establishment, lookup column, and
// its list of items.
class TPaiTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_tcadpai MEMBER cod_tcadpai)
    Q_PROPERTY(QString des_tcadpai MEMBER des_tcadpai)
    Q_PROPERTY(TDate dta_tcadpai MEMBER dta_tcadpai)
    Q_PROPERTY(qint64 cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_tcadgrupo MEMBER cod_tcadgrupo)
  public:
    Q_INVOKABLE explicit TPaiTeste(TConexaoServidor* c, QObject* parent = nullptr);
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_tcadpai"); }
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void EfetuarPreValidacao() override;
    void CriarObjetosFilhos() override;
    void ProcessarFilhos() override;
    TListaFilhos* Itens() const { return itens_; }

    qint64 cod_tcadpai = 0;
    QString des_tcadpai;
    TDate dta_tcadpai;
    qint64 cod_festabelecimento = 0;
    QString cod_tcadgrupo;

  private:
    TListaFilhos* itens_ = nullptr;
};

// The register window of the parent: editors for the description and the establishment, a
// lookup combo for the group, and the items' frame.
class TF_CadPaiTeste : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadPaiTeste(QWidget* parent = nullptr);
    TF_CadPaiTeste(QWidget* parent, int ANumMaximoRegistros);
    void ConfigurarFormulario() override;
    void ParametrizarListaObjetosFilhos() override;
    TPaiTeste* Pai() const { return static_cast<TPaiTeste*>(ObjetoNegocioFormulario()); }

    TDBEditVorstal* E_Descricao = nullptr;
    TDBEditVorstal* E_Codigo = nullptr;
    TLookupComboVorstal* CBL_Grupo = nullptr;
    TF_FrameBase* FM_Itens = nullptr;
    // Ticks the period filter on the date column before the window is shown.
    bool ComPeriodo = false;

  private:
    void Montar();
};

// The child-row editor of the items.
class TF_CadItemTeste : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadItemTeste(QWidget* owner, TConexaoServidor* c, TClasseNegocio* pai);
    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    TDBEditVorstal* E_Item = nullptr;
    // Runs after every showing (and automatic inclusion) with the editor open.
    static int Mostrados;
};

// The data module logged in against this executable's database copy, the tests' schema first
// on the search path, the tables emptied, the message box scripted.
class TesteCadastroBase : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL on the database copy (the tests' schema first on the path).
    static void SQL(const QString& sql);
    // The first column of the first row of a query, as text.
    static QString Valor(const QString& sql);
    // Writes a key of the INI file beside the program (raw, keeping the others).
    void EscreverIni(const QString& secao, const QString& chave, const QString& valor);
    QString LerIni(const QString& secao, const QString& chave);
    // A register window created and shown (the list loaded).
    TF_CadPaiTeste* AbrirJanela(bool comPeriodo = false);

    std::unique_ptr<TProgramaBanco> programa_;
    std::unique_ptr<TMensagemRoteirizada> msg_;
};

// Texts read in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
