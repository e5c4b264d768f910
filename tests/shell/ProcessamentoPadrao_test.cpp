// The processing window and the processing base.

#include <QLabel>
#include <QPointer>
#include <QStringList>

#include "TesteCadastro.h"
#include "U_DM_Dados.h"
#include "U_ProcessamentoBase.h"
#include "U_ProcessamentoPadrao.h"
#include "U_VorstalException.h"

// A processing class that records its steps.
class TProcessamentoTeste : public TProcessamentoBase {
    Q_OBJECT
  public:
    // Q_INVOKABLE registers this constructor with the meta-object. QMetaObject::newInstance finds
    // only constructors marked this way, and the window is told its class only as a QMetaObject
    // pointer.
    Q_INVOKABLE explicit TProcessamentoTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TProcessamentoBase(c, parent) {}
    void Processar() override {
        // The base call runs the two checks through their virtual methods. An exception from
        // either leaves here before "trabalho" is recorded.
        TProcessamentoBase::Processar();
        Passos << QStringLiteral("trabalho");
    }
    void EfetuarPreValidacao() override {
        // Recorded before the throw, so a refused run still shows that the check was reached.
        Passos << QStringLiteral("pre");
        if (RecusarParametros)
            throw EVorstalAlert(QStringLiteral("Informe o período."));
    }
    void EfetuarValidacao() override { Passos << QStringLiteral("validacao"); }
    QStringList Passos;
    bool RecusarParametros = false;
};

class TF_ProcessamentoTeste : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    using TF_ProcessamentoPadrao::TF_ProcessamentoPadrao;
    void ConfigurarFormulario() override {
        TF_ProcessamentoPadrao::ConfigurarFormulario();
        // Classe is read while the window is being configured, so a test must set it before
        // calling Criar.
        FClasseObjeto = Classe;
        FTituloFormulario = QStringLiteral("Processamento de Teste");
        FHelpContext = QStringLiteral("processamento-teste");
    }
    // Shared by every window of this type; a test that changes it has to restore it for the next
    // one.
    static inline const QMetaObject* Classe = &TProcessamentoTeste::staticMetaObject;
};

namespace {

class ProcessamentoPadrao : public TesteCadastroBase {};

TEST_F(ProcessamentoPadrao, TheWindowCreatesItsObjectAndShowsItsTitle) {
    for (const QMetaObject* classe :
         {&TProcessamentoTeste::staticMetaObject, &TPaiTeste::staticMetaObject}) {
        SCOPED_TRACE(classe->className());
        TF_ProcessamentoTeste::Classe = classe;
        QPointer<TF_ProcessamentoTeste> f = TF_ProcessamentoPadrao::Criar<TF_ProcessamentoTeste>();
        ASSERT_NE(f->ObjetoNegocio(), nullptr);
        EXPECT_EQ(f->ObjetoNegocio()->metaObject(), classe);
        EXPECT_EQ(f->ConexaoServidor(), DM_Dados->ConexaoServidor());
        EXPECT_EQ(f->L_TituloForm()->text(), QStringLiteral("Processamento de Teste"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Processamento de Teste"));
        // The cast gives null for TProcessamentoTeste, so the list is checked only in the
        // TPaiTeste round.
        if (auto* pai = qobject_cast<TPaiTeste*>(f->ObjetoNegocio())) {
            EXPECT_NE(pai->Itens(), nullptr) << "a business class is created in its two steps";
        }
        // The clock check ran against the server: both clocks agree, so nothing was shown.
        EXPECT_TRUE(msg_->Mensagens().isEmpty());
        // The QPointer turns null if the window is already gone, and deleting null does nothing.
        delete f.data();
    }
    TF_ProcessamentoTeste::Classe = &TProcessamentoTeste::staticMetaObject;
}

TEST_F(ProcessamentoPadrao, TheBaseRunDoesNothingAndAFailedCheckStopsTheWork) {
    TProcessamentoBase base(DM_Dados->ConexaoServidor());
    EXPECT_NO_THROW(base.Processar());
    EXPECT_EQ(base.ConexaoServidor(), DM_Dados->ConexaoServidor());

    TProcessamentoTeste p(DM_Dados->ConexaoServidor());
    p.Processar();
    EXPECT_EQ(p.Passos, (QStringList{QStringLiteral("pre"), QStringLiteral("validacao"),
                                     QStringLiteral("trabalho")}));
    // Passos keeps growing from run to run; without this the second run would be compared with
    // four entries.
    p.Passos.clear();
    p.RecusarParametros = true;
    EXPECT_THROW(p.Processar(), EVorstalAlert);
    // The throw in the first check skips both "validacao" and "trabalho".
    EXPECT_EQ(p.Passos, QStringList{QStringLiteral("pre")});
}

}  // namespace

#include "ProcessamentoPadrao_test.moc"
