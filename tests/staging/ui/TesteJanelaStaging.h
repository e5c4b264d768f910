#pragma once

// What the window tests of the staged-document review share: the integration fixture with the
// message answerer scripted, a child grid over one list of a staged document, and the driving
// of the modal editor the grid opens.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "EditorFilhoTeste.h"
#include "TesteStaging.h"
#include "U_FrameBase.h"
#include "U_MensagemRoteirizada.h"

namespace TesteJanelaStaging {

class JanelaStagingBase : public TesteStaging::IntegracaoBase {
  protected:
    void SetUp() override {
        IntegracaoBase::SetUp();
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    }
    void TearDown() override {
        frame_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msg_.reset();
        IntegracaoBase::TearDown();
    }

    // A child grid over the list of the staged document, editing its rows with the editor E.
    template <class E>
    TF_FrameBase* Grade(TEDoctoFiscal& Docto, TListaFilhos* Lista, TClasseObjetoFilho Classe) {
        frame_ = std::make_unique<TF_FrameBase>();
        frame_->SetListaFilhos(Lista);
        frame_->SetObjetoNegocioPai(&Docto);
        frame_->SetClasseObjetoFilho(Classe);
        frame_->SetClasseFormularioFilho(&E::staticMetaObject);
        frame_->AtualizarFrame();
        return frame_.get();
    }

    // Runs `acao` on the editor of class E once `abrir` shows it modally, then closes it when
    // the action left it open; a watchdog closes any modal window left open. Whether seen.
    template <class E>
    static bool NoEditor(const std::function<void(E*)>& acao, const std::function<void()>& abrir) {
        return EditorFilhoTeste::NoEditor<E>(acao, abrir);
    }

    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_FrameBase> frame_;
};

}  // namespace TesteJanelaStaging
