#pragma once

// A window suite on a schema of its own: the suite's tables (loaded by the caller's fixture)
// ahead of the program's on the data module's search path, the project's templates beside the
// program, the taxpayer logged in, the message box scripted to "Ok" and every report handed
// to the suite instead of the preview.

#include <optional>

#include "TesteTabelas.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

class TesteJanelaEsquema : public ::testing::Test {
  protected:
    void Abrir(const QString& Esquema) {
        ASSERT_TRUE(
            TesteTabelas::CopiarPasta(CaminhosTeste::PastaFonte() + QStringLiteral("/Relatorios"),
                                      Aplicacao::Pasta() + QStringLiteral("Relatorios")));
        ASSERT_TRUE(programa_.AbrirDataModule(Esquema));
        programa_.Logar(QStringLiteral("11222333000181"), QStringLiteral("11222333000181"),
                        QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        anterior_ = TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                preparados_.push_back(r);
            });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        for (QWidget* w : janelas_)
            delete w;
        janelas_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msg_.reset();
        programa_.FecharDataModule();
    }
    template <class T>
    T* Janela() {
        auto* j = new T();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        janelas_.push_back(j);
        j->show();
        return j;
    }
    // The texts of a prepared report, one per line.
    static QString Texto(const TRelatorioPreparado& r) {
        QStringList t;
        for (const TPaginaRelatorio& p : r.Paginas)
            for (const TItemRelatorio& i : p.Itens)
                t << i.Texto;
        return t.join(QLatin1Char('\n'));
    }
    QString Ultima() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::vector<QPointer<QWidget>> janelas_;
    std::vector<TRelatorioPreparado> preparados_;
    TApresentadorRelatorio anterior_;
};
