#pragma once

// What the tests of the code tables share: reading a lookup's rows, the time zone that gives
// the workstation another date than the server's session, and a fixture with the data module
// logged in on this executable's database copy for driving the register windows offscreen.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTimeZone>
#include <ctime>
#include <memory>
#include <ostream>
#include <vector>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_CadastroPadrao.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_MensagemRoteirizada.h"
#include "VariavelDeAmbiente.h"

// Texts read in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace TesteTabelas {

// One column (by name, any case) of every row of a query, as text, in the query's order.
inline QStringList Coluna(TConexaoServidor& c, const QString& sql,
                          const QString& campo = QStringLiteral("CHAVE_COMBO")) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    QStringList valores;
    for (ds.First(); !ds.Eof(); ds.Next())
        valores << ds.FieldByName(campo)->AsString();
    return valores;
}

// The date in the time zone of the server's sessions (the connection sets São Paulo's).
inline QDate DataSaoPaulo() {
    return QDateTime::currentDateTimeUtc()
        .toTimeZone(QTimeZone(QByteArrayLiteral("America/Sao_Paulo")))
        .date();
}

// Of "Etc/GMT-14" (UTC+14) and "Etc/GMT+12" (UTC-12), the TZ value under which the
// workstation's date differs from São Paulo's at this moment; one always does.
inline QByteArray FusoComOutraData() {
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const QDate saoPaulo = DataSaoPaulo();
    if (agora.toOffsetFromUtc(14 * 3600).date() != saoPaulo)
        return QByteArrayLiteral("Etc/GMT-14");
    return QByteArrayLiteral("Etc/GMT+12");
}

// Sets TZ for the test process while it lives (the C library reads it again at once).
class FusoHorario {
  public:
    explicit FusoHorario(const QByteArray& tz)
        : tz_(std::make_unique<VariavelDeAmbiente>("TZ", tz)) {
        tzset();
    }
    ~FusoHorario() {
        tz_.reset();
        tzset();
    }

  private:
    std::unique_ptr<VariavelDeAmbiente> tz_;
};

// Copies the folder `origem` into `destino`, subfolders included.
inline bool CopiarPasta(const QString& origem, const QString& destino) {
    QDir o(origem);
    if (!o.exists() || !QDir().mkpath(destino))
        return false;
    for (const QFileInfo& i : o.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString alvo = destino + QLatin1Char('/') + i.fileName();
        if (i.isDir() ? !CopiarPasta(i.filePath(), alvo) : !QFile::copy(i.filePath(), alvo))
            return false;
    }
    return true;
}

}  // namespace TesteTabelas

// The data module connected to this executable's database copy (INI in a scratch application
// folder with the project's report templates, list row limit off), a tenant and taxpayer logged in,
// the message box scripted to answer "Ok". Windows opened by a test are deleted in TearDown, while
// the data module lives.
class TesteJanelaTabela : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            TesteTabelas::CopiarPasta(CaminhosTeste::PastaFonte() + QStringLiteral("/Relatorios"),
                                      Aplicacao::Pasta() + QStringLiteral("Relatorios")));
        ASSERT_TRUE(programa_.AbrirDataModule());
        programa_.Logar(QStringLiteral("11222333000181"), QStringLiteral("11222333000181"),
                        QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    }
    void TearDown() override {
        for (QWidget* w : janelas_)
            delete w;
        janelas_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msg_.reset();
        programa_.FecharDataModule();
    }

    // A window of class T, created and shown (its list loaded); deleted in TearDown.
    template <class T>
    T* Abrir() {
        T* f = TF_CadastroPadrao::Criar<T>(nullptr);
        janelas_.push_back(f);
        f->show();
        return f;
    }
    TConexaoServidor& Conexao() { return *DM_Dados->ConexaoServidor(); }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    const TPastaAplicacaoTeste& pasta_ = programa_.Pasta();
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::vector<QPointer<QWidget>> janelas_;
};
