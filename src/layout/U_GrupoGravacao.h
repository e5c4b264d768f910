#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <vector>

#include "U_ConexaoServidor.h"

class TLayoutBase;

// The open transaction of stored lines, shared by the layouts that store the lines of one file:
// how many lines it holds, whether the savepoint of the last line is still open, which layout
// still holds lines not sent to the server, and the lines read since the last commit (to store
// them again, in the order they were read, when the server loses the transaction).
struct TGrupoGravacao {
    struct TPendente {
        TLayoutBase* Layout = nullptr;
        QString Linha;
        int NumLinha = 0;
    };

    std::vector<TLayoutBase*> Membros;
    int LinhasPorTransacao = 5000;
    // 0: no time limit.
    int MilissegundosPorTransacao = 0;
    // Since the first line of the open group.
    QElapsedTimer Relogio;
    int LinhasNoGrupo = 0;
    bool SavepointAberto = false;
    bool Perdido = false;
    TLayoutBase* ComLinhasNaoEnviadas = nullptr;
    // A layout whose lines kept for the bulk copy wait while the lines of other layouts go ahead
    // of them (TLayoutBase::SetCopiaPodeAguardar): those go to the server before its copy.
    TLayoutBase* CopiaAguardando = nullptr;
    // The layout whose last bulk copy went without waiting for the server's answer, and that
    // copy: the lines read meanwhile are parsed while the server stores it, and the answer is
    // collected before anything else of the group reaches the server (a refused copy is then
    // replayed line by line, as a copy refused at once is).
    TLayoutBase* ComCopiaEmVoo = nullptr;
    std::unique_ptr<TConexaoServidor::TCopiaAberta> CopiaEmVoo;
    std::vector<TPendente> Pendentes;

    bool Cheio() const {
        return LinhasNoGrupo >= LinhasPorTransacao ||
               (MilissegundosPorTransacao > 0 && Relogio.isValid() &&
                Relogio.elapsed() >= MilissegundosPorTransacao);
    }
};
