# -*- coding: utf-8 -*-
# Running tavuri-portal-cli from a module: finding the program, passing the options the module
# was given, and reading its JSON answer.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import os

# The options every module of the collection takes, in the form AnsibleModule reads them.
COMMON_OPTIONS = dict(
    cli=dict(type='str', default='tavuri-portal-cli'),
    site_base=dict(type='str'),
    system_root=dict(type='path'),
)


class PortalCli(object):
    """tavuri-portal-cli on the managed machine, as the module's options describe it."""

    def __init__(self, module):
        self.module = module
        cli = module.params['cli']
        if '/' in cli:
            self.program = cli if os.access(cli, os.X_OK) else None
            missing = 'The program %s was not found.' % cli
        else:
            self.program = module.get_bin_path(cli)
            missing = 'The program %s was not found on the PATH.' % cli
        if not self.program:
            module.fail_json(msg=missing, code='cli-not-found')
        self.options = []
        if module.params.get('site_base'):
            self.options += ['--site-base', module.params['site_base']]
        if module.params.get('system_root'):
            self.options += ['--system-root', module.params['system_root']]

    def run(self, arguments, data=None):
        """Runs the CLI with the options and `arguments` (a list, never through a shell).

        Returns (rc, answer, stdout, stderr); answer is the decoded JSON object, or None when
        standard output held none.
        """
        command = [self.program] + self.options + arguments
        rc, stdout, stderr = self.module.run_command(command, data=data)
        try:
            answer = json.loads(stdout)
        except ValueError:
            answer = None
        if not isinstance(answer, dict):
            answer = None
        return rc, answer, stdout, stderr

    def fail_without_answer(self, rc, stdout, stderr):
        """Fails the task when the CLI gave no JSON answer at all, with what it said instead."""
        said = (stderr or '').strip().splitlines()
        self.module.fail_json(
            msg=said[-1] if said else 'tavuri-portal-cli gave no answer (exit status %d).' % rc,
            rc=rc, stdout=stdout, stderr=stderr)
