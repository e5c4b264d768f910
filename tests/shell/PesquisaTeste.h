#pragma once

// What the saved-filter tests share: a register window over a table of their own (taxpayer and
// tenant columns, text, integer, decimal and date columns), its rows, and stored filters
// written straight into the filter tables.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "TesteCadastro.h"
#include "U_CadastroPadrao.h"
#include "U_ClasseNegocio.h"

class TPesquisa;
class TF_CadPesquisa;

// A row of tab_tpesqitem, keyed by taxpayer and code; its list is filtered by the taxpayer and
// the tenant set on the object.
class TItemPesq : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_tpesqitem MEMBER cod_tpesqitem)
    Q_PROPERTY(QString des_tpesqitem MEMBER des_tpesqitem)
    Q_PROPERTY(qint64 qtd_tpesqitem MEMBER qtd_tpesqitem)
    Q_PROPERTY(double vlr_tpesqitem MEMBER vlr_tpesqitem)
    Q_PROPERTY(TDate dta_tpesqitem MEMBER dta_tpesqitem)
  public:
    Q_INVOKABLE explicit TItemPesq(TConexaoServidor* c, QObject* parent = nullptr);
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_tpesqitem"); }
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    QString cod_fcontribuinte;
    qint64 cod_tpesqitem = 0;
    QString des_tpesqitem;
    qint64 qtd_tpesqitem = 0;
    double vlr_tpesqitem = 0;
    TDate dta_tpesqitem;
};

// The register window of the items ("F_CadItemPesq").
class TF_CadItemPesq : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadItemPesq(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;
    void ParametrizarListaObjetosFilhos() override {}
};

// One stored criterion: conjunction code, column, comparison code, values.
struct TCriterioTeste {
    const char* Conjuncao;
    const char* Campo;
    const char* Comparacao;
    QString Valor1;
    QString Valor2;
};

// One stored ordering: column and direction code.
struct TOrdemTeste {
    const char* Campo;
    const char* Direcao;
};

class PesquisaTesteBase : public TesteCadastroBase {
  protected:
    void SetUp() override;
    void TearDown() override;

    static QString Licenca() { return QStringLiteral("11222333000181"); }
    static QString Chamador() { return QStringLiteral("F_CadItemPesq"); }
    // Rows of the logged taxpayer ("1") and tenant; one of another taxpayer and one of another
    // tenant, both with "abc" in the text.
    static void InserirItens();
    // Stores filter `numero` of the logged tenant, user 7 and the item window.
    static void SalvarFiltro(qint64 numero, const QString& descricao,
                             const QList<TCriterioTeste>& criterios,
                             const QList<TOrdemTeste>& ordens = {});
    // The codes of a dataset's rows, in its order.
    static QStringList Codigos(TClientDataSet* ds);
    // Opens the item window (shown, list loaded).
    TF_CadItemPesq* AbrirItens();
    // Chooses the filter of that description in the window's filter combo, as the user does;
    // false when the combo does not offer it.
    static bool EscolherFiltro(TF_CadastroPadrao* f, const QString& descricao);
    // Runs `acao` on the modal editor of class T once it shows, while `abrir` runs; a watchdog
    // closes any modal window left open. True when the editor was seen.
    template <class T>
    static bool NoEditor(const std::function<void(T*)>& acao, const std::function<void()>& abrir) {
        return NoModal(
            [&](QWidget* w) {
                auto* ed = qobject_cast<T*>(w);
                if (ed == nullptr)
                    return false;
                acao(ed);
                return true;
            },
            abrir);
    }
    static bool NoModal(const std::function<bool(QWidget*)>& acao,
                        const std::function<void()>& abrir);

    QPointer<TF_CadItemPesq> itens_;
};
